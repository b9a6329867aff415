#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "shell_common/form_model.h"
#include "shell_common/main_window_form.h"
#include "win32/controls.h"

namespace newton {

class TApplication;

// The program's one window. Its layout, captions, fonts, tab order and which
// handler each button calls come from its form description,
// ui/main_window.ui, compiled into the program at build time, with the
// members that hold the controls by their names (Label1 ... Button2); the
// class adds the two handlers.
class TForm1 : public TForm1Controls<TLabel, TEdit, TButton> {
 public:
  // Creates the window and its controls from the form description, at the
  // place it gives, scaled from the form's resolution to the screen's, and
  // binds the buttons' handlers through the application's guard. Throws
  // FormError when the description does not fit the class.
  explicit TForm1(TApplication& application);
  TForm1(TApplication& application, const FormDescription& form);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  [[nodiscard]] HWND Handle() const { return handle_; }
  // The screen resolution the window was created for, in pixels per inch.
  [[nodiscard]] int PixelsPerInch() const { return pixels_per_inch_; }
  void Show();

  // Performs the Run command on the four edits; an error leaves it.
  void Button1Click();
  // Closes the window as its frame's close button does.
  void Button2Click();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept;
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR form) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void CreateControls(const FormDescription& form);
  void Destroy();
  static void PasteFirstLine(HWND edit);

  TApplication& application_;
  std::wstring class_name_;
  HWND handle_ = nullptr;
  int pixels_per_inch_ = 96;
  HWND focused_ = nullptr;  // the control with the keyboard when last active
  HFONT CreateDesignedFont(const DesignedFont& font);

  std::vector<HFONT> fonts_;
  std::map<int, Handler> click_handlers_;  // by control id
};

}  // namespace newton
