#include "win32/main_window.h"

#include <commctrl.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/run_command.h"
#include "shell_common/form_controls.h"
#include "shell_common/pasted_text.h"
#include "win32/application.h"
#include "win32/wide_text.h"
#include "win32/window_owner.h"
#include "win32/window_placement.h"

namespace newton {
namespace {

// Control ids start above IDOK and IDCANCEL, the commands the dialog
// manager sends for Enter and Esc: those keys press nothing.
constexpr int kFirstControlId = 100;

constexpr UINT_PTR kEditSubclassId = 1;

// An edit's text as the Run command reads and writes it, whole, in UTF-8.
struct EditText {
  static std::string Get(const TEdit& edit) { return edit.Text(); }
  static void Set(TEdit& edit, std::string_view text) { edit.SetText(text); }
};

int ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixels_per_inch > 0 ? pixels_per_inch : 96;
}

int SystemColorIndex(SystemColor color) {
  switch (color) {
    case SystemColor::kButtonFace:
      return COLOR_BTNFACE;
  }
  return COLOR_BTNFACE;
}

const wchar_t* WindowClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
      return WC_STATICW;
    case ControlKind::kEdit:
      return WC_EDITW;
    case ControlKind::kButton:
      return WC_BUTTONW;
  }
  return WC_STATICW;
}

// A caption as it stands (SS_NOPREFIX: no mnemonic), a button that Enter
// does not press (no BS_DEFPUSHBUTTON), as every control of the form is.
DWORD Style(const FormDescription& form, const ControlDescription& control) {
  const DWORD tab_stop =
      ControlFocus(form, control) == Focus::kTabAndClick ? static_cast<DWORD>(WS_TABSTOP) : 0;
  switch (control.kind) {
    case ControlKind::kLabel:
      return WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    case ControlKind::kEdit:
      return WS_CHILD | WS_VISIBLE | tab_stop | ES_LEFT | ES_AUTOHSCROLL |
             (control.read_only ? static_cast<DWORD>(ES_READONLY) : 0);
    case ControlKind::kButton:
      return WS_CHILD | WS_VISIBLE | tab_stop | BS_PUSHBUTTON;
  }
  return WS_CHILD;
}

}  // namespace

TForm1::TForm1(TApplication& application) : TForm1(application, MainWindowForm()) {}

TForm1::TForm1(TApplication& application, const FormDescription& form)
    : application_(application), pixels_per_inch_(ScreenPixelsPerInch()) {
  const int designed_pixels_per_inch = form.DesignedPixelsPerInch();
  class_name_ = Widen(form.class_name);
  const std::wstring& class_name = class_name_;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = application.Instance();
  window_class.hIcon = application.Icon();
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(SystemColorIndex(FormColor(form)));
  window_class.lpszClassName = class_name.c_str();
  RegisterClassExW(&window_class);
  // The designed size is the frame's, at the designed resolution; the
  // position is where designed, in pixels whatever the resolution, wherever
  // the whole frame fits the monitor's work area there, else the nearest
  // place where it does.
  const ScreenRect frame{
      form.geometry.left, form.geometry.top,
      ScaledPixels(form.geometry.width, designed_pixels_per_inch, pixels_per_inch_),
      ScaledPixels(form.geometry.height, designed_pixels_per_inch, pixels_per_inch_)};
  const POINT place = PlacedOnMonitor(frame);
  handle_ =
      CreateWindowExW(0, class_name.c_str(), Widen(form.caption).c_str(),
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.x, place.y, frame.width,
                      frame.height, application.Handle(), nullptr, application.Instance(), this);
  if (handle_ == nullptr) throw FormError("the window " + form.name + " cannot be created");
  try {
    CreateControls(form);
    const std::map<std::string, Handler> bound =
        BindClickHandlers(form, {{"Button1Click", [this] { Button1Click(); }},
                                 {"Button2Click", [this] { Button2Click(); }}});
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
      const auto found = bound.find(form.controls[i].name);
      if (found != bound.end()) {
        click_handlers_.emplace(kFirstControlId + static_cast<int>(i), found->second);
      }
    }
  } catch (...) {
    Destroy();
    throw;
  }
  application.SetMainWindow(handle_);
}

TForm1::~TForm1() { Destroy(); }

void TForm1::Destroy() {
  if (handle_ != nullptr) {
    // Destroyed by its owner, not closed: the message loop is not ended.
    HWND handle = std::exchange(handle_, nullptr);
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    if (application_.MainWindow() == handle) application_.SetMainWindow(nullptr);
    DestroyWindow(handle);
  }
  for (HFONT font : fonts_) DeleteObject(font);
  fonts_.clear();
  // The class names the application's icon, which goes with it.
  if (!class_name_.empty()) UnregisterClassW(class_name_.c_str(), application_.Instance());
}

HFONT TForm1::CreateDesignedFont(const DesignedFont& font) {
  // Requested with the Cyrillic character set: with the default one the
  // substitute for "MS Sans Serif" need not have the labels' letters.
  HFONT handle =
      CreateFontW(-FontPixelHeight(font, pixels_per_inch_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                  RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_DONTCARE, Widen(font.family).c_str());
  if (handle == nullptr) throw FormError("the font " + font.family + " cannot be made");
  fonts_.push_back(handle);
  return handle;
}

void TForm1::CreateControls(const FormDescription& form) {
  std::map<std::string, TControl*> members;
  BindControls(*this, form, [&members](TControl& member, const ControlDescription& control) {
    members.emplace(control.name, &member);
  });
  HFONT form_font = CreateDesignedFont(form.font);
  for (const std::size_t index : CreationOrder(form)) {
    const ControlDescription& control = form.controls[index];
    const auto scale = [this, &form](int value) {
      return ScaledPixels(value, form.pixels_per_inch, pixels_per_inch_);
    };
    HWND handle = CreateWindowExW(
        control.kind == ControlKind::kEdit ? WS_EX_CLIENTEDGE : 0, WindowClass(control.kind),
        Widen(control.text).c_str(), Style(form, control), scale(control.geometry.left),
        scale(control.geometry.top), scale(control.geometry.width), scale(control.geometry.height),
        handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)),
        application_.Instance(), nullptr);
    if (handle == nullptr) throw FormError("the control " + control.name + " cannot be created");
    members.at(control.name)->handle_ = handle;
    HFONT font = control.font ? CreateDesignedFont(*control.font) : form_font;
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (control.kind == ControlKind::kLabel) {
      // Labels size themselves to their text, from their designed top-left
      // corner, so that a substituted font is never clipped.
      HDC dc = GetDC(handle);
      HGDIOBJ previous = SelectObject(dc, font);
      const std::wstring text = Widen(control.text);
      RECT extent{0, 0, 0, 0};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      SelectObject(dc, previous);
      ReleaseDC(handle, dc);
      SetWindowPos(handle, nullptr, 0, 0, extent.right, extent.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (control.kind == ControlKind::kEdit) {
      // 0 is the most a single-line edit takes, 0x7FFFFFFE characters.
      constexpr int kMostCharacters = 0x7FFFFFFE;
      SendMessageW(handle, EM_SETLIMITTEXT,
                   control.max_length >= kMostCharacters ? 0 : control.max_length, 0);
      SetWindowSubclass(handle, &EditProc, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
  }
}

void TForm1::Show() {
  ShowWindow(handle_, SW_SHOWNORMAL);
  UpdateWindow(handle_);
  SetFocus(Edit1.Handle());
}

// Not const: it rewrites the window's fields.
void TForm1::Button1Click() {  // NOLINT(readability-make-member-function-const)
  FormFields<TForm1, EditText> fields(*this);
  RunCommand(fields, application_.Separator());
}

void TForm1::Button2Click() { SendMessageW(handle_, WM_CLOSE, 0, 0); }

void TForm1::PasteFirstLine(HWND edit) {
  if (IsClipboardFormatAvailable(CF_UNICODETEXT) == 0 || OpenClipboard(edit) == 0) return;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  const std::wstring kept = Widen(PastedText(Narrow(text)));
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept {
  auto* form = WindowOwner<TForm1>(window, message, lparam);
  if (form == nullptr || form->handle_ != window) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  LRESULT result = 0;
  form->application_.HandleEvent([&] { result = form->HandleMessage(message, wparam, lparam); });
  return result;
}

LRESULT CALLBACK TForm1::EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                  UINT_PTR /*id*/, DWORD_PTR form) noexcept {
  if (message == WM_PASTE && (GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY) == 0) {
    // A single-line edit keeps a pasted text only up to its first line
    // break; a read-only one takes none.
    auto* self = reinterpret_cast<TForm1*>(form);
    self->application_.HandleEvent([&] { PasteFirstLine(window); });
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &EditProc, kEditSubclassId);
  return DefSubclassProc(window, message, wparam, lparam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        const auto found = click_handlers_.find(LOWORD(wparam));
        if (found != click_handlers_.end()) found->second();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      // The control that had the keyboard gets it back when the window is
      // active again, after an error box for instance.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(handle_, focus) != 0) focused_ = focus;
      } else if (focused_ != nullptr && IsWindow(focused_) != 0) {
        SetFocus(focused_);
        return 0;
      }
      break;
    case WM_CLOSE:
      DestroyWindow(handle_);
      return 0;
    case WM_DESTROY:
      handle_ = nullptr;
      application_.SetMainWindow(nullptr);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace newton
