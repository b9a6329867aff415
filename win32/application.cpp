#include "win32/application.h"

#include <commctrl.h>

#include <exception>
#include <utility>
#include <vector>

#include "shell_common/application_title.h"
#include "shell_common/error_text.h"
#include "win32/error_box.h"
#include "win32/wide_text.h"
#include "win32/window_owner.h"

namespace newton {
namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";
constexpr UINT_PTR kMainWindowSubclassId = 1;

// The system command of a WM_SYSCOMMAND: its low four bits are the system's.
constexpr WPARAM SystemCommand(WPARAM wparam) { return wparam & 0xFFF0; }

std::wstring ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return {path.data(), length};
    path.resize(path.size() * 2);
  }
}

// A press or release of Enter (either of the keyboard's two), or the
// character it types.
bool IsEnterKey(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return message.wParam == VK_RETURN;
    default:
      return false;
  }
}

}  // namespace

std::string ReadLocaleSeparator() {
  wchar_t separator[8] = {};
  const int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
  // The count includes the terminating NUL; none at all means no answer.
  return length > 1 ? Narrow({separator, static_cast<std::size_t>(length - 1)}) : std::string();
}

TApplication::TApplication(HINSTANCE instance, SeparatorReader read_separator)
    : instance_(instance),
      read_separator_(std::move(read_separator)),
      title_(Widen(ApplicationTitle(Narrow(ExecutablePath())))),
      presenter_(&ShowErrorBox) {
  // Buttons and edits of common controls 6, as the manifest asks for.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  icon_ = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  small_icon_ = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = instance;
  window_class.hIcon = icon_;
  window_class.hIconSm = small_icon_;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kWindowClass;
  RegisterClassExW(&window_class);
  ReadDecimalSeparator();
  // A pop-up with a caption but no sizing frame may have no size at all;
  // it is shown in Run, so that the taskbar has a button for it, and takes
  // no room on the screen.
  handle_ = CreateWindowExW(0, kWindowClass, title_.c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, instance, this);
}

TApplication::~TApplication() {
  if (handle_ != nullptr) DestroyWindow(handle_);
  UnregisterClassW(kWindowClass, instance_);
  if (icon_ != nullptr) DestroyIcon(icon_);
  if (small_icon_ != nullptr) DestroyIcon(small_icon_);
}

void TApplication::ReadDecimalSeparator() {
  separator_ = DecimalSeparator::FromLocale(read_separator_());
}

void TApplication::SetMainWindow(HWND window) {
  if (window == main_window_) return;
  if (main_window_ != nullptr) {
    RemoveWindowSubclass(main_window_, &MainWindowProc, kMainWindowSubclassId);
  }
  main_window_ = window;
  main_window_hidden_ = false;
  if (window != nullptr) {
    SetWindowSubclass(window, &MainWindowProc, kMainWindowSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
  }
}

void TApplication::Minimize() {
  // Hidden first: minimising the application window activates the next
  // window, which must not be the main window.
  HideMainWindow();
  if (IsIconic(handle_) == 0) ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore() {
  if (IsIconic(handle_) != 0) ShowWindow(handle_, SW_RESTORE);
  ShowMainWindow();
  // Minimised on its own, as ShowWindow can do from outside.
  if (main_window_ != nullptr && IsIconic(main_window_) != 0) {
    ShowWindow(main_window_, SW_RESTORE);
  }
}

void TApplication::HideMainWindow() {
  if (main_window_ == nullptr || main_window_hidden_ || IsWindowVisible(main_window_) == 0) return;
  main_window_hidden_ = true;
  // The boxes it owns first; ShowOwnedPopups shows those again.
  ShowOwnedPopups(main_window_, FALSE);
  ShowWindow(main_window_, SW_HIDE);
}

void TApplication::ShowMainWindow() {
  if (!main_window_hidden_) return;
  main_window_hidden_ = false;
  if (main_window_ == nullptr) return;
  // Hidden, it kept its place and its state, normal or maximised.
  ShowWindow(main_window_, SW_SHOW);
  ShowOwnedPopups(main_window_, TRUE);
  ActivateMainWindow();
}

void TApplication::ActivateMainWindow() {
  if (main_window_ == nullptr) return;
  HWND target = GetLastActivePopup(main_window_);
  if (IsWindowEnabled(target) == 0) target = GetLastActivePopup(handle_);
  if (target != handle_ && IsWindowVisible(target) != 0 && IsWindowEnabled(target) != 0) {
    SetActiveWindow(target);
  }
}

void TApplication::HandleEvent(const Handler& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(ErrorMessage(error));
  }
}

void TApplication::ShowException(const std::string& message) {
  presenter_(main_window_ != nullptr ? main_window_ : handle_, title_,
             Widen(ErrorBoxText(message)));
}

void TApplication::SetErrorPresenter(ErrorPresenter presenter) {
  presenter_ = std::move(presenter);
}

int TApplication::Run() {
  ShowWindow(handle_, SW_SHOWNOACTIVATE);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (HandleKeyboard(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

bool TApplication::HandleKeyboard(MSG& message) {
  if (main_window_ == nullptr) return false;
  // Enter presses nothing, wherever the focus is. The dialog manager would
  // press the push button that has the focus when Tab put it there: tabbing
  // to a push button makes it the default one.
  if (IsEnterKey(message) &&
      (message.hwnd == main_window_ || IsChild(main_window_, message.hwnd) != 0)) {
    return true;
  }
  // The dialog manager gives the main window the rest of its keyboard. Esc
  // becomes the command IDCANCEL, which no control of the window has.
  return IsDialogMessageW(main_window_, &message) != 0;
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wparam,
                                          LPARAM lparam) noexcept {
  auto* application = WindowOwner<TApplication>(window, message, lparam);
  if (application == nullptr || application->handle_ != window) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  LRESULT result = 0;
  application->HandleEvent([&] { result = application->HandleMessage(message, wparam, lparam); });
  return result;
}

LRESULT CALLBACK TApplication::MainWindowProc(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam, UINT_PTR /*id*/,
                                              DWORD_PTR data) noexcept {
  auto* application = reinterpret_cast<TApplication*>(data);
  if (message == WM_SYSCOMMAND && SystemCommand(wparam) == SC_MINIMIZE) {
    // The main window is never minimised on its own: it would be left as a
    // stub on the desktop that its taskbar button cannot restore.
    application->HandleEvent([application] { application->Minimize(); });
    return 0;
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &MainWindowProc, kMainWindowSubclassId);
    if (application->main_window_ == window) application->main_window_ = nullptr;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETTINGCHANGE:
      if (lparam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lparam), L"intl") == 0) {
        ReadDecimalSeparator();
      }
      break;
    case WM_ACTIVATE:
      // Activated through its taskbar button, it hands on to the main
      // window, or to the box open over it.
      if (LOWORD(wparam) != WA_INACTIVE && main_window_ != nullptr) {
        ActivateMainWindow();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      // The taskbar button's own system menu, or Windows for a click on
      // the button.
      if (SystemCommand(wparam) == SC_MINIMIZE) {
        Minimize();
        return 0;
      }
      if (SystemCommand(wparam) == SC_RESTORE) {
        Restore();
        return 0;
      }
      break;
    case WM_SIZE:
      // Minimised or restored by other means than a system command: Alt+Tab,
      // or ShowWindow from another program.
      if (wparam == SIZE_MINIMIZED) {
        HideMainWindow();
      } else {
        ShowMainWindow();
      }
      break;
    case WM_CLOSE:
      // Closing the taskbar button closes the main window.
      if (main_window_ != nullptr) SendMessageW(main_window_, WM_CLOSE, 0, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace newton
