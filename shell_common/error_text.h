#pragma once

#include <exception>
#include <string>

namespace newton {

// The text an error box shows for an error's message: the message with "."
// appended when it is not empty and its last character sorts after ".", so a
// message ending in a letter or a digit gets a full stop and one ending in
// ".", a space or any other character ordered before "." gets none. Messages
// are UTF-8 bytes that may be invalid: every character beyond ASCII, and
// every stray byte, sorts after ".", so the last byte decides.
std::string ErrorBoxText(std::string message);

// The message an error carries: an iteration error's whole message (it may
// quote a field holding NUL, which what() would cut), any other exception's
// what().
std::string ErrorMessage(const std::exception& error);

}  // namespace newton
