#pragma once

#include <windows.h>

#include <string>

namespace newton {

// The widest line, in pixels, that an error box on the screen of `window`
// breaks its text to: a part of that screen's work area narrow enough for
// any message box.
int ErrorBoxLineWidth(HWND window);

// Shows the text, shortened around an ellipsis when long
// (shell_common/shown_text.h) and broken into lines of at most
// ErrorBoxLineWidth pixels in the message font, in a message box with the
// stop icon and one OK button,
// captioned `title` and owned by `owner`, which takes no input until the
// user has dismissed it; returns then. Where the box draws its text in
// another font than the message font, or wraps it narrower, the text is
// broken again for the box's own text control (its font and width), so
// that the box wraps no line a second time. Ctrl+C (or Ctrl+Insert, or
// WM_COPY) in the box copies what every window's box copies: the caption,
// the whole text and the button (ErrorBoxCopyText), with CR LF line ends.
void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& text);

}  // namespace newton
