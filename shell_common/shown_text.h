#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace newton {

// How an error box lays out its text so that every character it shows is
// inside the box, and what it copies. Texts are UTF-16, the window systems'
// own form.

// A text of more than kMaxShownLength UTF-16 units keeps its beginning and
// its end around an ellipsis "…", so that a megabyte quoted from a field
// neither freezes the box nor grows it past the screen. A surrogate pair is
// never split.
inline constexpr std::size_t kMaxShownLength = 240;
std::u16string ShortenedText(std::u16string_view text);

// The width in pixels a piece of one line takes in the box's font.
using TextWidth = std::function<int(std::u16string_view)>;

// Breaks the text into lines no wider than `max_width`: at spaces where a
// line can end there, and inside a word that is wider than a whole line
// (a field text with no spaces) at any character. Breaks are "\n" and take
// the place of the spaces where they fall; the text's own line breaks stay.
// Every line holds at least one character, so a width narrower than one
// character still ends.
std::u16string WrappedText(std::u16string_view text, int max_width, const TextWidth& width);

// What Ctrl+C in an error box puts on the clipboard, in every window (Qt,
// Win32 and the page): its caption, its whole text and its buttons'
// captions, three spaces apart, each after a dashed rule and on a line of
// its own, with a rule at the end: the layout in which Windows copies its
// message boxes. Windows' box copies the text it was given, unchanged by
// the line breaks it lays the text out in; the text an error box is given
// is the whole message, and the shortening and the breaks above are for
// showing only, so the copy holds the whole message, without them. (A
// window system's line ends are the shell's to map: CR LF on Windows.)
std::u16string ErrorBoxCopyText(std::u16string_view caption, std::u16string_view text,
                                const std::vector<std::u16string>& buttons);

}  // namespace newton
