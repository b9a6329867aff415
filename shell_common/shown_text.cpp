#include "shell_common/shown_text.h"

namespace newton {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// The length of the character that starts at `at`.
std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
  return IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}

// Appends one line of the text's own (no "\n" in it), wrapped.
void WrapLine(std::u16string_view line, int max_width, const TextWidth& width,
              std::u16string& out) {
  while (!line.empty()) {
    if (width(line) <= max_width) {
      out += line;
      return;
    }
    // The longest prefix that fits, one character at least.
    std::size_t fits = CharacterLength(line, 0);
    for (std::size_t next = fits; next < line.size();) {
      const std::size_t end = next + CharacterLength(line, next);
      if (width(line.substr(0, end)) > max_width) break;
      fits = end;
      next = end;
    }
    // Prefer to end the line after the last space that fits, taking the
    // spaces that follow it along, so a word wraps whole.
    // The spaces at the break give way to it.
    std::size_t cut = fits;
    if (fits < line.size() && line[fits] != u' ') {
      const std::size_t space = line.substr(0, fits).find_last_of(u' ');
      if (space != std::u16string_view::npos) cut = space + 1;
    }
    std::size_t end = cut;
    while (end > 0 && line[end - 1] == u' ') --end;
    while (cut < line.size() && line[cut] == u' ') ++cut;
    if (end == 0) end = cut;  // a line of nothing but spaces
    out += line.substr(0, end);
    line.remove_prefix(cut);
    if (!line.empty()) out += u'\n';
  }
}

}  // namespace

std::u16string ShortenedText(std::u16string_view text) {
  if (text.size() <= kMaxShownLength) return std::u16string(text);
  constexpr std::size_t kHead = kMaxShownLength / 2;
  constexpr std::size_t kTail = kMaxShownLength - kHead - 1;
  std::size_t head = kHead;
  std::size_t tail_start = text.size() - kTail;
  if (IsHighSurrogate(text[head - 1])) --head;
  if (IsLowSurrogate(text[tail_start])) ++tail_start;
  std::u16string shown(text.substr(0, head));
  shown += u'\u2026';
  shown += text.substr(tail_start);
  return shown;
}

std::u16string WrappedText(std::u16string_view text, int max_width, const TextWidth& width) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (;;) {
    const std::size_t end = text.find(u'\n');
    WrapLine(text.substr(0, end), max_width, width, out);
    if (end == std::u16string_view::npos) return out;
    out += u'\n';
    text.remove_prefix(end + 1);
  }
}

std::u16string ErrorBoxCopyText(std::u16string_view caption, std::u16string_view text,
                                const std::vector<std::u16string>& buttons) {
  constexpr std::u16string_view kRule = u"---------------------------\n";
  std::u16string copy(kRule);
  copy += caption;
  copy += u'\n';
  copy += kRule;
  copy += text;
  copy += u'\n';
  copy += kRule;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (i > 0) copy += u"   ";
    copy += buttons[i];
  }
  copy += u'\n';
  copy += kRule;
  return copy;
}

}  // namespace newton
