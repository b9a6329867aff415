#pragma once

#include <string>
#include <string_view>

namespace newton {

// The Win32 boundary: the window system's UTF-16 wide strings on one side,
// the core's UTF-8 on the other (see shell_common/utf8.h for what becomes of
// text that is not valid).
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace newton
