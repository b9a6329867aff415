#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace newton {

// The whole text of any window or control.
std::wstring WindowText(HWND window);

// A control of the form, by its window handle, made when the form creates
// it. Its text is read and replaced whole, as UTF-8.
class TControl {
 public:
  TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  [[nodiscard]] HWND Handle() const { return handle_; }
  [[nodiscard]] std::wstring WideText() const;
  [[nodiscard]] std::string Text() const;
  void SetText(std::string_view text);

 private:
  friend class TForm1;
  HWND handle_ = nullptr;
};

class TLabel final : public TControl {};
class TEdit final : public TControl {};
class TButton final : public TControl {};

}  // namespace newton
