#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/decimal_separator.h"
#include "shell_common/form_model.h"

namespace newton {

// The decimal separator of the user's locale as the system gives it (UTF-8).
using SeparatorReader = std::function<std::string()>;

// Reads it with GetLocaleInfoEx.
std::string ReadLocaleSeparator();

// The application object: names the application after its executable,
// owns the window that bears that title and the taskbar button, minimises
// and restores the application as one, keeps the decimal separator in step
// with the user's locale, runs the message loop, and is the one place where
// an error that leaves an event handler is shown.
class TApplication {
 public:
  // Registers the window classes and creates the application window.
  // Tests pass their own reader to see the separator re-read.
  explicit TApplication(HINSTANCE instance, SeparatorReader read_separator = ReadLocaleSeparator);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  [[nodiscard]] HINSTANCE Instance() const { return instance_; }
  // The application window: shown, but with no size, it gives the program
  // its taskbar button; the main window is owned by it.
  [[nodiscard]] HWND Handle() const { return handle_; }
  // The title of the error boxes and of the taskbar button.
  [[nodiscard]] const std::wstring& Title() const { return title_; }
  [[nodiscard]] HICON Icon() const { return icon_; }

  // The decimal separator of the user's locale, read at start-up and again
  // whenever the system announces a change of the locale settings.
  [[nodiscard]] const DecimalSeparator& Separator() const { return separator_; }

  // The window that owns the error boxes and whose closing ends the loop.
  // Its caption's minimise button (and every other way to the system
  // command SC_MINIMIZE) minimises the application instead (Minimize).
  void SetMainWindow(HWND window);
  [[nodiscard]] HWND MainWindow() const { return main_window_; }

  // Minimises the application: the main window and the boxes it owns hide,
  // and the taskbar button stays. Its button, Alt+Tab or its system menu
  // restore the application (Restore), and the main window comes back as
  // it was, where it was, normal or maximised.
  void Minimize();
  void Restore();

  // Runs an event handler. An error that leaves it is shown (ShowException)
  // and the message loop then goes on, every field as it was. Every handler
  // is run through here, inside the window procedure: an exception must
  // never leave a window procedure.
  void HandleEvent(const Handler& handler) noexcept;

  // Shows an error's message, with a full stop where it lacks one, in a box
  // captioned with the title; returns when the user has dismissed it.
  void ShowException(const std::string& message);

  // What shows an error: by default the message box of ShowErrorBox. Tests
  // put their own here to see what a box would show.
  using ErrorPresenter =
      std::function<void(HWND owner, const std::wstring& title, const std::wstring& text)>;
  void SetErrorPresenter(ErrorPresenter presenter);

  // Shows the application window and runs the message loop until the main
  // window is destroyed; returns the exit code, 0.
  int Run();

  // The keyboard's rules for a message the loop has taken: true when it
  // has been handled or dropped here and is not to be dispatched. Tab and
  // Shift+Tab walk the main window's tab order, Space presses the focused
  // button, and Enter and Esc press nothing.
  bool HandleKeyboard(MSG& message);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept;
  static LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR data) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void ReadDecimalSeparator();
  // Hands the activation on to the main window, or to the box open over it.
  void ActivateMainWindow();
  // The main window and its boxes hidden while the application is
  // minimised, and shown again.
  void HideMainWindow();
  void ShowMainWindow();

  HINSTANCE instance_;
  SeparatorReader read_separator_;
  std::wstring title_;
  HICON icon_ = nullptr;
  HICON small_icon_ = nullptr;
  DecimalSeparator separator_;
  ErrorPresenter presenter_;
  HWND handle_ = nullptr;
  HWND main_window_ = nullptr;
  bool main_window_hidden_ = false;
};

}  // namespace newton
