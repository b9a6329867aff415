// The floor for newton.exe's start-up under Wine (bench/startup_windows): the
// least a Win32 program does to show a window with the same eleven controls,
// at the same places, with the same texts: no form description, no fonts of
// its own, no resources, no guard.

#include <windows.h>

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
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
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
      {L"STATIC", kLabel, 176, 8, 124, 20, L"Метод Ньютона"},
      {L"STATIC", kLabel, 16, 48, 92, 20, L"Параметр А"},
      {L"STATIC", kLabel, 16, 104, 128, 20, L"Номер Итерации"},
      {L"STATIC", kLabel, 184, 96, 103, 20, L"Погрешность"},
      {L"STATIC", kLabel, 8, 184, 138, 20, L"Корень уравнения"},
      {L"EDIT", kEdit, 128, 40, 161, 21, L""},
      {L"EDIT", kEdit, 8, 144, 161, 21, L"0"},
      {L"EDIT", kEdit, 184, 144, 161, 21, L""},
      {L"EDIT", kEdit, 8, 232, 161, 21, L""},
      {L"BUTTON", kButton, 16, 296, 201, 129, L"Run"},
      {L"BUTTON", kButton, 232, 296, 201, 129, L"Close"},
  };
  int id = 100;
  for (const Control& control : controls) {
    CreateWindowExW(0, control.window_class, control.text, control.style, control.left, control.top,
                    control.width, control.height, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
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
