/*
 * Reads and replaces a window's whole text, converting between the system's wide characters and
 * UTF-8 for TControl.
 */
#include "win32/controls.h"

#include "win32/wide_text.h"

namespace newton {

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  // The buffer holds the length plus the terminator, then shrinks to what was copied: a length of
  // 5 gives 6 slots, and 5 copied leaves 5.
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring TControl::WideText() const { return WindowText(handle_); }

std::string TControl::Text() const { return Narrow(WideText()); }

void TControl::SetText(std::string_view text) { SetWindowTextW(handle_, Widen(text).c_str()); }

}  // namespace newton
