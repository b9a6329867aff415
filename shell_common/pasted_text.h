#pragma once

#include <string>
#include <string_view>

namespace newton {

// What a single-line edit keeps of a pasted text: everything before its
// first line break. A line break is any character that ends a line in
// Unicode's line breaking rules: LF, CR (so CR LF too), the vertical tab,
// the form feed, NEL (U+0085) and the line and paragraph separators
// (U+2028, U+2029). A text of several lines, such as a copied spreadsheet
// cell or terminal line, thus pastes as its first line; a text with no line
// break pastes whole.
//
// The text is UTF-8 and may be invalid: every byte that is not part of one
// of those characters is kept as it is, NUL included.
std::string PastedText(std::string_view text);

}  // namespace newton
