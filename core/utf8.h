#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace newton {

// UTF-8, read and written once for the whole program: the decimal separator
// a locale gives, and the window shells' texts (shell_common/utf8.h). Texts
// from outside may be anything; what is not well-formed UTF-8 (a stray
// byte, a truncated sequence, an overlong form, an encoded surrogate, a
// value above U+10FFFF) gives no code point.

// Takes the first code point of `text` off its front. A byte that does not
// start a well-formed UTF-8 sequence is taken alone and gives no code point.
// `text` must not be empty.
std::optional<char32_t> NextCodePoint(std::string_view& text);

// Appends the UTF-8 encoding of a code point (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& text, char32_t code_point);

}  // namespace newton
