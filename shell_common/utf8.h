#pragma once

#include <string>
#include <string_view>

#include "core/utf8.h"

namespace newton {

// Conversions between the core's UTF-8 (core/utf8.h) and the UTF-16 of the
// window systems. Texts from outside may be anything: a byte sequence that
// is not valid UTF-8 (a stray byte, an overlong form, an encoded surrogate)
// and a surrogate that is not half of a pair each become U+FFFD.

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace newton
