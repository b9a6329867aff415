#pragma once

#include <string>
#include <string_view>

namespace newton {

// The application's title, from the path of its executable (UTF-8, with "/"
// or "\" between directories): the file name without directory and without
// its last extension (from the last "."), its first character unchanged and
// every later one in lower case. It captions the error boxes and names the
// application's taskbar button. Lower case is that of Unicode's simple case
// mapping for the Latin, Greek and Cyrillic letters; other characters, and
// bytes that are not valid UTF-8, are kept as they are.
std::string ApplicationTitle(std::string_view executable_path);

}  // namespace newton
