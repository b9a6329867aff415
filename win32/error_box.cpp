#include "win32/error_box.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell_common/shown_text.h"
#include "win32/controls.h"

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

// The shortened text broken into lines no wider than `max_width` pixels
// in `font` (the system font when null).
std::wstring LinesInFont(const std::u16string& shortened, int max_width, HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  const TextWidth width = [dc](std::u16string_view line) {
    SIZE size{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(line.data()),
                          static_cast<int>(line.size()), &size);
    return static_cast<int>(size.cx);
  };
  const std::u16string lines = WrappedText(shortened, max_width, width);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return {lines.begin(), lines.end()};
}

// The height the text takes in a static control `width` pixels wide that
// draws in `font`.
int TextHeight(const std::wstring& text, int width, HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  RECT extent{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return extent.bottom - extent.top;
}

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, static_cast<int>(std::size(class_name)));
  return lstrcmpiW(class_name, name) == 0;
}

// The box being shown on this thread, from MessageBoxW's call until it
// returns.
struct PendingBox {
  std::u16string title;
  std::u16string whole;
  std::u16string shortened;
  int max_width = 0;
  // The box, once it has laid itself out and its layout is checked.
  HWND box = nullptr;
};
thread_local PendingBox* pending_box = nullptr;

// The static control that holds a message box's text: its icon is a static
// control too, with no text.
HWND BoxTextControl(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (HasClass(child, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
        GetWindowTextLengthW(child) > 0) {
      return child;
    }
  }
  return nullptr;
}

// Breaks the box's text again to the width of its text control in the font
// that control draws with, where the lines broken beforehand in the message
// font do not fit it: a static control wraps a line that is too wide at a
// space, or cuts a long word off at its edge. The control and the box grow
// or shrink by the height that changes, the buttons move with the bottom.
void FitBoxText(HWND box, const PendingBox& pending) {
  HWND text_control = BoxTextControl(box);
  if (text_control == nullptr) return;
  RECT client{};
  GetClientRect(text_control, &client);
  const int width = client.right < pending.max_width ? client.right : pending.max_width;
  auto* const font = reinterpret_cast<HFONT>(SendMessageW(text_control, WM_GETFONT, 0, 0));
  const std::wstring shown = WindowText(text_control);
  const std::wstring lines = LinesInFont(pending.shortened, width, font);
  if (lines == shown) return;
  const int change = TextHeight(lines, client.right, font) - TextHeight(shown, client.right, font);
  RECT text_rect{};
  GetWindowRect(text_control, &text_rect);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&text_rect), 2);
  SetWindowTextW(text_control, lines.c_str());
  SetWindowPos(text_control, nullptr, 0, 0, text_rect.right - text_rect.left,
               text_rect.bottom - text_rect.top + change,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rect), 2);
    if (child != text_control && rect.top >= text_rect.bottom) {
      SetWindowPos(child, nullptr, rect.left, rect.top + change, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  RECT frame{};
  GetWindowRect(box, &frame);
  SetWindowPos(box, nullptr, frame.left, frame.top - change / 2, frame.right - frame.left,
               frame.bottom - frame.top + change, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts what Ctrl+C copies from the box on the clipboard, with Windows'
// line ends: its caption, its whole text and its button's caption
// (ErrorBoxCopyText), not the shortened and broken text it shows.
void CopyBoxText(HWND box, const PendingBox& pending) {
  std::u16string button;
  for (const wchar_t c : WindowText(GetDlgItem(box, IDOK))) {
    if (c != L'&') button += static_cast<char16_t>(c);
  }
  const std::u16string copied = ErrorBoxCopyText(pending.title, pending.whole, {button});
  std::wstring text;
  for (const char16_t c : copied) {
    if (c == u'\n') text += L'\r';
    text += static_cast<wchar_t>(c);
  }
  if (OpenClipboard(box) == 0) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

// The box's own window procedure, before the system's: a copy asked of the
// box (WM_COPY) copies the box's texts as Ctrl+C does.
LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR /*id*/,
                              DWORD_PTR pending) {
  if (message == WM_COPY) {
    CopyBoxText(box, *reinterpret_cast<const PendingBox*>(pending));
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, &BoxProcedure, 0);
  return DefSubclassProc(box, message, wparam, lparam);
}

// Sees each message of this thread's windows after its window procedure:
// a message box has laid itself out when it has handled WM_INITDIALOG.
LRESULT CALLBACK AfterMessage(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && pending_box != nullptr && pending_box->box == nullptr) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    if (sent->message == WM_INITDIALOG && HasClass(sent->hwnd, L"#32770")) {
      pending_box->box = sent->hwnd;
      FitBoxText(sent->hwnd, *pending_box);
      SetWindowSubclass(sent->hwnd, &BoxProcedure, 0, reinterpret_cast<DWORD_PTR>(pending_box));
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Ctrl+C or Ctrl+Insert pressed (with AltGr, Ctrl+Alt, a character instead).
bool IsCopyKey(const MSG& message) {
  return message.message == WM_KEYDOWN && (message.wParam == 'C' || message.wParam == VK_INSERT) &&
         GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

// Sees each message of the box's modal loop before the box does: the copy
// keys in the box copy its texts, and the system's own copy of what the
// box shows never runs.
LRESULT CALLBACK BeforeDialogMessage(int code, WPARAM wparam, LPARAM lparam) {
  if (code == MSGF_DIALOGBOX && pending_box != nullptr && pending_box->box != nullptr) {
    const auto* message = reinterpret_cast<const MSG*>(lparam);
    HWND box = pending_box->box;
    if (IsCopyKey(*message) && (message->hwnd == box || IsChild(box, message->hwnd) != 0)) {
      CopyBoxText(box, *pending_box);
      return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// The shortened text broken into lines in the message box's font.
std::wstring LinesInMessageFont(const std::u16string& shortened, int max_width) {
  HFONT font = CreateMessageFont();
  std::wstring lines =
      LinesInFont(shortened, max_width,
                  font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  if (font != nullptr) DeleteObject(font);
  return lines;
}

}  // namespace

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
  const int max_width = ErrorBoxLineWidth(owner);
  PendingBox pending;
  pending.title.assign(title.begin(), title.end());
  pending.whole.assign(text.begin(), text.end());
  pending.shortened = ShortenedText(pending.whole);
  pending.max_width = max_width;
  const std::wstring lines = LinesInMessageFont(pending.shortened, max_width);
  PendingBox* const outer = std::exchange(pending_box, &pending);
  const DWORD thread = GetCurrentThreadId();
  HHOOK after = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterMessage, nullptr, thread);
  HHOOK before = SetWindowsHookExW(WH_MSGFILTER, &BeforeDialogMessage, nullptr, thread);
  // MB_OK and MB_APPLMODAL are 0, named for what the box is.
  MessageBoxW(owner, lines.c_str(), title.c_str(),
              MB_OK | MB_ICONERROR | MB_APPLMODAL);  // NOLINT(misc-redundant-expression)
  if (before != nullptr) UnhookWindowsHookEx(before);
  if (after != nullptr) UnhookWindowsHookEx(after);
  pending_box = outer;
}

}  // namespace newton
