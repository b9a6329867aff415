#pragma once

#include <string>
#include <string_view>

namespace newton {

// The application's title, from the path of its executable (UTF-8, with "/"
// or "\" between directories): the file name without directory and without
// its last extension (from the last "."), its first character unchanged and
// every later one in lower case. It captions the error boxes and names the
// application's taskbar button. Lower case is that of Unicode's simple case
// mapping over the blocks Basic Latin, Latin-1 Supplement, Latin Extended-A,
// Latin Extended Additional, Cyrillic, Cyrillic Supplement and Halfwidth and
// Fullwidth Forms, and for the capitals of modern Greek (U+0386 to U+03AB);
// other characters, and bytes that are not valid UTF-8, are kept as they are.
std::string ApplicationTitle(std::string_view executable_path);

}  // namespace newton
