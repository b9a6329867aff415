#include "shell_common/application_title.h"

#include <cstddef>

#include "shell_common/utf8.h"

namespace newton {
namespace {

// Unicode's simple lower-case mapping over the scripts a file name of this
// program is likely to be written in. Within the Latin Extended-A and
// Cyrillic blocks capitals and small letters alternate in pairs.
char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x130) return U'i';  // capital I with dot above
  if (c == 0x178) return 0xFF;  // capital Y with diaeresis
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1U;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1U) != 0 ? c + 1 : c;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
    return c | 1U;
  }
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1U) != 0 ? c + 1 : c;
  if (c == 0x1E9E) return 0xDF;  // capital sharp s
  if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return c | 1U;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // full-width Latin
  return c;
}

}  // namespace

std::string ApplicationTitle(std::string_view executable_path) {
  std::string_view name = executable_path;
  if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    name = name.substr(0, dot);
  }
  std::string title;
  title.reserve(name.size());
  bool first = true;
  while (!name.empty()) {
    const std::string_view before = name;
    const auto code_point = NextCodePoint(name);
    const std::string_view character = before.substr(0, before.size() - name.size());
    if (first || !code_point) {
      title += character;  // the first character, or a byte that is no character
    } else {
      AppendUtf8(title, ToLower(*code_point));
    }
    first = false;
  }
  return title;
}

}  // namespace newton
