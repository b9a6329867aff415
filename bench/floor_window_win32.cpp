// The floor for newton.exe's start-up under Wine (bench/startup_windows): the
// least a Win32 program does to show a window with the same eleven controls
// as newton shows them: at the same places, with the same texts, in the same
// fonts and, through the same manifest (floor_window_win32.rc), drawn by
// common controls 6. No form description, no application window, no icon,
// no guard, no locale, no scaling. Measured here: the manifest and common
// controls 6 cost Wine about 18 ms of processor time, the two fonts about
// 20 ms, both of which newton must have.

// commctrl.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

struct Control {
  const wchar_t* window_class;
  DWORD style;
  int left, top, width, height;
  const wchar_t* text;
  bool label;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  INITCOMMONCONTROLSEX common_controls{sizeof common_controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common_controls);
  HFONT form_font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, 0, 0,
                                0, 0, L"MS Sans Serif");
  HFONT label_font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, 0,
                                 0, 0, 0, L"MS Sans Serif");
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = instance;
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = L"Floor";
  RegisterClassW(&window_class);
  HWND window = CreateWindowExW(0, L"Floor", L"Floor", WS_OVERLAPPEDWINDOW, 269, 64, 696, 480,
                                nullptr, nullptr, instance, nullptr);
  constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
  constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  const Control controls[] = {
      {L"STATIC", kLabel, 176, 8, 124, 20, L"Метод Ньютона", true},
      {L"STATIC", kLabel, 16, 48, 92, 20, L"Параметр А", true},
      {L"STATIC", kLabel, 16, 104, 128, 20, L"Номер Итерации", true},
      {L"STATIC", kLabel, 184, 96, 103, 20, L"Погрешность", true},
      {L"STATIC", kLabel, 8, 184, 138, 20, L"Корень уравнения", true},
      {L"EDIT", kEdit, 128, 40, 161, 21, L"", false},
      {L"EDIT", kEdit, 8, 144, 161, 21, L"0", false},
      {L"EDIT", kEdit, 184, 144, 161, 21, L"", false},
      {L"EDIT", kEdit, 8, 232, 161, 21, L"", false},
      {L"BUTTON", kButton, 16, 296, 201, 129, L"Run", false},
      {L"BUTTON", kButton, 232, 296, 201, 129, L"Close", false},
  };
  int id = 100;
  for (const Control& control : controls) {
    HWND handle =
        CreateWindowExW(0, control.window_class, control.text, control.style, control.left,
                        control.top, control.width, control.height, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    SendMessageW(handle, WM_SETFONT,
                 reinterpret_cast<WPARAM>(control.label ? label_font : form_font), FALSE);
  }
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message) != 0) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
