#include "win32/error_box.h"

#include <string_view>

#include "shell_common/shown_text.h"

namespace newton {
namespace {

// The font message boxes use, as the system metrics give it.
HFONT CreateMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == 0) {
    return nullptr;
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace

std::wstring ErrorBoxLines(const std::wstring& text, int max_width) {
  const std::u16string units(text.begin(), text.end());
  const std::u16string shortened = ShortenedText(units);
  HDC dc = GetDC(nullptr);
  HFONT font = CreateMessageFont();
  HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  const TextWidth width = [dc](std::u16string_view line) {
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(line.data()),
                          static_cast<int>(line.size()), &size);
    return static_cast<int>(size.cx);
  };
  const std::u16string lines = WrappedText(shortened, max_width, width);
  SelectObject(dc, previous);
  if (font != nullptr) DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return {lines.begin(), lines.end()};
}

int ErrorBoxLineWidth(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT work{0, 0, 640, 480};
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor) != 0) {
    work = monitor.rcWork;
  }
  // Message boxes grow to about three quarters of the screen's width before
  // they wrap; half of it leaves room for the icon and the borders.
  return (work.right - work.left) / 2;
}

void ShowErrorBox(HWND owner, const std::wstring& title, const std::wstring& text) {
  const std::wstring lines = ErrorBoxLines(text, ErrorBoxLineWidth(owner));
  MessageBoxW(owner, lines.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
}

}  // namespace newton
