#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace newton {

// Conversions between the core's UTF-8 and the UTF-16 of the window
// systems. Texts from outside may be anything: a byte sequence that is not
// valid UTF-8 (a stray byte, an overlong form, an encoded surrogate) and a
// surrogate that is not half of a pair each become U+FFFD.

// Takes the first code point of `text` off its front. A byte that does not
// start a valid UTF-8 sequence is taken alone and gives no code point.
// `text` must not be empty.
std::optional<char32_t> NextCodePoint(std::string_view& text);

// Appends the UTF-8 encoding of a code point (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& text, char32_t code_point);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace newton
