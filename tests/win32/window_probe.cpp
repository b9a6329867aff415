// Reads the windows of a running program for the end-to-end test, from
// outside it, as a screen reader would: Wine's message box does not copy its
// text with Ctrl+C. Prints UTF-8 lines on standard output.
//
//   window_probe wait CAPTION           waits (10 s at most) for a visible
//                                       top-level window captioned CAPTION
//   window_probe controls CAPTION       the window's frame, whether it is
//                                       enabled, then one line per control:
//                                       class, left, top, width, height, text
//   window_probe owner CAPTION          the owner's caption, size and
//                                       visibility
//   window_probe boxes TITLE            the message boxes captioned TITLE:
//                                       their number, then each one's text,
//                                       and whether every line of it fits
//   window_probe labels CAPTION POINTS  each label of the window: whether
//                                       it is as large as its text in the
//                                       form's font at POINTS points, as
//                                       this process draws it, then its
//                                       size, that extent and its text
//   window_probe close CAPTION          dismisses the window (WM_CLOSE)
//   window_probe state CAPTION          the window, hidden or not, and its
//                                       owner: visibility, whether
//                                       minimised or maximised, frame
//   window_probe minimize CAPTION       the system commands its caption's
//   window_probe maximize CAPTION       buttons send (WM_SYSCOMMAND), to the
//   window_probe restore CAPTION        window, hidden or not
//   window_probe restore-owner CAPTION  SC_RESTORE to the window's owner, as
//                                       a click on its taskbar button sends
//   window_probe switch-to CAPTION      switches to the window's owner as
//                                       Alt+Tab does (SwitchToThisWindow)
//   window_probe shot CAPTION           writes the window as the screen
//                                       shows it to shot.bmp, in the
//                                       current directory
//   window_probe serve -                reads such commands, one a line,
//                                       from standard input and answers each
//                                       with its lines, then "status N"
//
// Exits 0 when it found what it was asked for, 1 when not, 2 on misuse.
// Serving saves the start of a Windows program for every question.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

void Print(const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

// A window's text through WM_GETTEXT: GetWindowText gives only the caption
// the system keeps for a window of another process, never an edit's text.
std::wstring Text(HWND window) {
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) == 0) {
    return L"?";
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  text.resize(copied);
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::string Rect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
         std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top);
}

struct Search {
  std::wstring caption;
  std::wstring class_name;  // empty: any
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) != 0 && Text(window) == search->caption &&
      (search->class_name.empty() || ClassName(window) == search->class_name)) {
    search->found.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> Find(const std::wstring& caption, const std::wstring& class_name = {}) {
  Search search{caption, class_name, {}};
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The one main window of that caption: a message box has none of its own
// children other than its text, icon and buttons.
HWND FindOne(const std::wstring& caption) {
  for (HWND window : Find(caption)) {
    if (ClassName(window) != L"#32770") return window;
  }
  return nullptr;
}

// The top-level window of that caption, shown or hidden, that is not a
// message box.
HWND FindShownOrHidden(const std::wstring& caption) {
  struct Found {
    std::wstring caption;
    HWND window = nullptr;
  } found{caption};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Found*>(data);
        if (Text(window) != search->caption || ClassName(window) == L"#32770") return TRUE;
        search->window = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.window;
}

std::string State(HWND window) {
  return "visible " + std::to_string(IsWindowVisible(window) != 0) + " iconic " +
         std::to_string(IsIconic(window) != 0) + " zoomed " +
         std::to_string(IsZoomed(window) != 0) + " frame " + Rect(window);
}

// Sends a system command and waits until the window has handled it.
int SystemCommand(HWND window, WPARAM command) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, 5000, &result) !=
                 0
             ? 0
             : 1;
}

int ShownOrHidden(const std::wstring& command, const std::wstring& caption) {
  HWND window = FindShownOrHidden(caption);
  if (window == nullptr) {
    Print("no window captioned " + Utf8(caption));
    return 1;
  }
  HWND owner = GetWindow(window, GW_OWNER);
  if (command == L"state") {
    Print("window " + State(window));
    if (owner != nullptr) Print("owner " + State(owner));
    return 0;
  }
  if (command == L"minimize") return SystemCommand(window, SC_MINIMIZE);
  if (command == L"maximize") return SystemCommand(window, SC_MAXIMIZE);
  if (command == L"restore") return SystemCommand(window, SC_RESTORE);
  if (owner == nullptr) return 1;
  if (command == L"restore-owner") return SystemCommand(owner, SC_RESTORE);
  SwitchToThisWindow(owner, TRUE);
  return 0;
}

int Controls(HWND window) {
  Print("window " + Rect(window) + " enabled " + std::to_string(IsWindowEnabled(window) != 0));
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    Print(Utf8(ClassName(child)) + "\t" + Rect(child) + "\t" + Utf8(Text(child)));
  }
  return 0;
}

// Whether every line of a message box's text fits its text control, in the
// message font. A font handle of another process names nothing here, so the
// font the control draws with (WM_GETFONT) cannot be measured from outside;
// in the tests' prefix both are "MS Shell Dlg" in the same pinned font, and
// the shell's own tests measure in the control's font.
bool LinesFit(HWND text_control, const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  RECT client{};
  GetClientRect(text_control, &client);
  bool fits = true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L'\n', start);
    const std::wstring line = text.substr(start, end - start);
    SIZE size{};
    GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
    if (size.cx > client.right) fits = false;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return fits;
}

// The labels against their texts' extent in the font the window asks for
// ("MS Sans Serif" at that size and the screen's resolution, Cyrillic), as
// the same prefix gives it to this process: a label drawn in its font is at
// least that large, whichever font the name resolves to.
int Labels(HWND window, int points) {
  HDC dc = GetDC(nullptr);
  HFONT font =
      CreateFontW(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                  FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  HGDIOBJ previous = SelectObject(dc, font);
  // The family of the font file it resolved to: a substituted font keeps
  // the requested name as its face.
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  std::vector<char> metrics(size > 0 ? size : 1);
  auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
  if (size > 0 && GetOutlineTextMetricsW(dc, size, outline) != 0) {
    Print("face " +
          Utf8(reinterpret_cast<const wchar_t*>(
              metrics.data() + reinterpret_cast<std::uintptr_t>(outline->otmpFamilyName))));
  }
  bool all_fit = true;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) != L"Static") continue;
    const std::wstring text = Text(child);
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    RECT client{};
    GetClientRect(child, &client);
    const bool fits = client.right >= extent.right && client.bottom >= extent.bottom;
    all_fit = all_fit && fits;
    Print(std::string("label ") + (fits ? "fits" : "small") + "\t" + std::to_string(client.right) +
          " " + std::to_string(client.bottom) + "\t" + std::to_string(extent.right) + " " +
          std::to_string(extent.bottom) + "\t" + Utf8(text));
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return all_fit ? 0 : 1;
}

int Boxes(const std::wstring& title) {
  const std::vector<HWND> boxes = Find(title, L"#32770");
  Print("boxes " + std::to_string(boxes.size()));
  for (HWND box : boxes) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassName(child) != L"Static") continue;
      const std::wstring text = Text(child);
      if (text.empty()) continue;  // the icon
      Print(std::string("fits ") + (LinesFit(child, text) ? "yes" : "no"));
      for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L'\n', start);
        Print("text " + Utf8(text.substr(start, end - start)));
        if (end == std::wstring::npos) break;
        start = end + 1;
      }
    }
  }
  return boxes.empty() ? 1 : 0;
}

// The window's client area, which is all Wine shows of it without a window
// manager, as a 24-bit bitmap file.
int Shot(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom row first, as bitmap files have it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const DWORD row = (static_cast<DWORD>(width) * 3 + 3) & ~3U;
  const DWORD image_size = row * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + image_size;
  HANDLE out = CreateFileW(L"shot.bmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool ok = out != INVALID_HANDLE_VALUE &&
                  WriteFile(out, &file, sizeof file, &written, nullptr) != 0 &&
                  WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) != 0 &&
                  WriteFile(out, bits, image_size, &written, nullptr) != 0;
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  Print("shot " + std::to_string(width) + " " + std::to_string(height));
  return ok ? 0 : 1;
}

int Run(const std::wstring& command, const std::wstring& caption,
        const std::wstring& argument = {}) {
  if (command == L"wait") {
    for (int i = 0; i < 200; ++i) {
      if (!Find(caption).empty()) return 0;
      Sleep(50);
    }
    return 1;
  }
  if (command == L"boxes") return Boxes(caption);
  if (command == L"state" || command == L"minimize" || command == L"maximize" ||
      command == L"restore" || command == L"restore-owner" || command == L"switch-to") {
    return ShownOrHidden(command, caption);
  }
  HWND window = FindOne(caption);
  if (window == nullptr) {
    Print("no window captioned " + Utf8(caption));
    return 1;
  }
  if (command == L"controls") return Controls(window);
  if (command == L"owner") {
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner == nullptr) return 1;
    Print("owner " + Utf8(Text(owner)) + "\t" + Rect(owner) + "\tvisible " +
          std::to_string(IsWindowVisible(owner) != 0));
    return 0;
  }
  if (command == L"labels") {
    const int points = argument.empty() ? 0 : _wtoi(argument.c_str());
    return points > 0 ? Labels(window, points) : 2;
  }
  if (command == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) != 0 ? 0 : 1;
  if (command == L"shot") return Shot(window);
  return 2;
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

// Answers the commands of standard input until it ends.
int Serve() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::string line;
  char c = 0;
  DWORD read = 0;
  while (ReadFile(input, &c, 1, &read, nullptr) != 0 && read == 1) {
    if (c == '\r') continue;
    if (c != '\n') {
      line += c;
      continue;
    }
    const std::size_t space = line.find(' ');
    const int status = space == std::string::npos
                           ? 2
                           : Run(Wide(line.substr(0, space)), Wide(line.substr(space + 1)));
    Print("status " + std::to_string(status));
    line.clear();
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) return 2;
  if (std::wstring(argv[1]) == L"serve") return Serve();
  return Run(argv[1], argv[2], argc == 4 ? argv[3] : L"");
}
