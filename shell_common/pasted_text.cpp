#include "shell_common/pasted_text.h"

#include <algorithm>
#include <array>

namespace newton {

std::string PastedText(std::string_view text) {
  // The UTF-8 encodings of the line breaks. Each begins with a byte that
  // never continues a multi-byte sequence, so a match is always a whole
  // character, however invalid the bytes around it.
  static constexpr std::array<std::string_view, 7> kLineBreaks = {
      "\n", "\v", "\f", "\r", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
  std::size_t end = text.size();
  for (const std::string_view line_break : kLineBreaks) {
    end = std::min(end, text.find(line_break));
  }
  return std::string(text.substr(0, end));
}

}  // namespace newton
