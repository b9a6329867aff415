#pragma once

#include <windows.h>

#include <string>

namespace newton {

// The text as the error box shows it: shortened around an ellipsis when
// long (shell_common/shown_text.h) and broken into lines that fit within
// `max_width` pixels in the message box's font. A message box wraps only at
// spaces and cuts a longer word off at its edge; with every line already
// narrow enough it wraps nothing, so each character it shows is inside it.
std::wstring ErrorBoxLines(const std::wstring& text, int max_width);

// The widest line, in pixels, that ErrorBoxLines makes for a box on the
// screen of `window`: a part of that screen's work area narrow enough for
// any message box.
int ErrorBoxLineWidth(HWND window);

// Shows the text in a message box with the stop icon and one OK button,
// captioned `title` and owned by `owner`, which takes no input until the
// user has dismissed it; returns then. Where the box draws its text in
// another font than the message font, or wraps it narrower, the text is
// broken again for the box's own text control (its font and width), so
// that the box wraps no line a second time.
void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& text);

}  // namespace newton
