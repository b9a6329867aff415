// The Win32 window in this process, under a real window system (Wine in an
// X server of its own in the tests): the form as built from its description,
// the guard around the handlers, the keyboard, pasting and the separator.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell_common/form_model.h"
#include "shell_common/main_window_form.h"
#include "shell_common/shown_text.h"
#include "win32/application.h"
#include "win32/error_box.h"
#include "win32/main_window.h"

namespace newton {
namespace {

struct ShownBox {
  HWND owner;
  std::wstring title;
  std::wstring text;
};

class ShellTest : public testing::Test {
 protected:
  ShellTest()
      : application_(GetModuleHandleW(nullptr), [this] { return separators_.at(reads_++); }) {
    application_.SetErrorPresenter(
        [this](HWND owner, const std::wstring& title, const std::wstring& text) {
          boxes_.push_back({owner, title, text});
        });
  }

  // What the locale reader answers, one entry a read.
  std::vector<std::string> separators_ = {".", ",", ",", ","};
  std::size_t reads_ = 0;
  std::vector<ShownBox> boxes_;
  TApplication application_;
};

// The font the test's Wine prefix draws "MS Sans Serif" and the dialogs'
// font in (with_display pins it), empty when not told.
std::wstring PinnedFont() {
  wchar_t face[LF_FACESIZE] = {};
  const DWORD length = GetEnvironmentVariableW(L"NEWTON_WINE_FONT", face, LF_FACESIZE);
  return length > 0 && length < LF_FACESIZE ? std::wstring(face, length) : std::wstring();
}

// The family of the font file the font selected into `dc` resolved to (a
// substituted font keeps its requested name as its face).
std::wstring FaceOf(HDC dc) {
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (size == 0) return L"(not an outline font)";
  std::vector<char> metrics(size);
  auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
  GetOutlineTextMetricsW(dc, size, outline);
  return reinterpret_cast<const wchar_t*>(
      metrics.data() + reinterpret_cast<std::uintptr_t>(outline->otmpFamilyName));
}

int Scaled(int value, const TForm1& form) { return MulDiv(value, form.PixelsPerInch(), 96); }

RECT ClientRect(const TForm1& form, const TControl& control) {
  RECT rect{};
  GetWindowRect(control.Handle(), &rect);
  MapWindowPoints(HWND_DESKTOP, form.Handle(), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST_F(ShellTest, TheTitleIsTheExecutablesName) {
  EXPECT_EQ(application_.Title(), L"win32_shell_tests");
  wchar_t caption[64] = {};
  GetWindowTextW(application_.Handle(), caption, 64);
  EXPECT_STREQ(caption, L"win32_shell_tests");
}

#pragma pack(push, 2)
// An entry of an icon group resource.
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bits_per_pixel;
  DWORD size;
  WORD id;
};
#pragma pack(pop)

TEST(ResourceTest, MainIconIsOneImageOf32By32In16Colours) {
  HRSRC found = FindResourceW(nullptr, L"MAINICON", RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  const auto* group = static_cast<const WORD*>(LockResource(LoadResource(nullptr, found)));
  ASSERT_EQ(group[2], 1);  // the number of images, after "reserved" and "type"
  IconGroupEntry entry{};
  std::memcpy(&entry, group + 3, sizeof entry);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.colours, 16);
  EXPECT_EQ(entry.bits_per_pixel, 4);
}

TEST_F(ShellTest, TheWindowsBearTheIcon) {
  TForm1 form(application_);
  EXPECT_NE(application_.Icon(), nullptr);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(form.Handle(), GCLP_HICON)),
            application_.Icon());
}

TEST_F(ShellTest, TheMainWindowIsOwnedByTheApplicationWindowWhichHasNoSize) {
  TForm1 form(application_);
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), application_.Handle());
  RECT rect{};
  GetWindowRect(application_.Handle(), &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);
}

// The caption's minimise button minimises the application: the window
// hides and the taskbar button's window is minimised. Each way back, the
// button's restore (SC_RESTORE) and Alt+Tab's or another program's
// ShowWindow, shows the window where and as it was.
TEST_F(ShellTest, MinimisingTheWindowMinimisesTheApplicationAndEachRestoreBringsItBack) {
  TForm1 form(application_);
  ShowWindow(application_.Handle(), SW_SHOWNOACTIVATE);
  form.Show();
  form.Edit1.SetText("2");
  RECT before{};
  GetWindowRect(form.Handle(), &before);
  const struct {
    const char* way;
    void (*restore)(HWND application);
  } restores[] = {
      {"SC_RESTORE", [](HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0); }},
      {"ShowWindow", [](HWND window) { ShowWindow(window, SW_RESTORE); }},
  };
  for (const auto& restore : restores) {
    SCOPED_TRACE(restore.way);
    SendMessageW(form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
    EXPECT_FALSE(IsIconic(form.Handle()));
    EXPECT_TRUE(IsWindowVisible(application_.Handle()));
    EXPECT_TRUE(IsIconic(application_.Handle()));
    restore.restore(application_.Handle());
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    EXPECT_FALSE(IsIconic(form.Handle()));
    EXPECT_FALSE(IsIconic(application_.Handle()));
    RECT after{};
    GetWindowRect(form.Handle(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(form.Edit1.Text(), "2");
  }
}

TEST_F(ShellTest, TheWindowIsBuiltFromItsDescriptionAtTheScreensResolution) {
  TForm1 form(application_);
  // The resolution the test's screen was set to (tests/win32/with_display).
  wchar_t expected_dpi[8] = {};
  if (GetEnvironmentVariableW(L"NEWTON_PIXELS_PER_INCH", expected_dpi, 8) != 0) {
    EXPECT_EQ(form.PixelsPerInch(), _wtoi(expected_dpi));
  }
  wchar_t caption[64] = {};
  GetWindowTextW(form.Handle(), caption, 64);
  EXPECT_STREQ(caption, L"Form1");
  RECT frame{};
  GetWindowRect(form.Handle(), &frame);
  // Where the form places it, in pixels whatever the resolution, where the
  // whole frame fits the screen; else where NEWTON_FRAME_PLACE (X,Y) says.
  int left = MainWindowForm().geometry.left;
  int top = MainWindowForm().geometry.top;
  wchar_t place[32] = {};
  if (GetEnvironmentVariableW(L"NEWTON_FRAME_PLACE", place, 32) != 0) {
    wchar_t* comma = wcschr(place, L',');
    ASSERT_NE(comma, nullptr);
    left = _wtoi(place);
    top = _wtoi(comma + 1);
  }
  EXPECT_EQ(frame.left, left);
  EXPECT_EQ(frame.top, top);
  // Wholly on the screen's work area.
  RECT work{};
  ASSERT_NE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0), 0);
  EXPECT_GE(frame.left, work.left);
  EXPECT_GE(frame.top, work.top);
  EXPECT_LE(frame.right, work.right);
  EXPECT_LE(frame.bottom, work.bottom);
  EXPECT_EQ(frame.right - frame.left, Scaled(696, form));
  EXPECT_EQ(frame.bottom - frame.top, Scaled(480, form));
  const struct {
    const TControl& control;
    DesignedRect designed;
    const wchar_t* text;
  } expected[] = {
      {form.Edit1, {128, 40, 161, 21}, L""},
      {form.Edit2, {8, 144, 161, 21}, L"0"},
      {form.Edit3, {184, 144, 161, 21}, L""},
      {form.Edit4, {8, 232, 161, 21}, L""},
      {form.Button1, {16, 296, 201, 129}, L"Run"},
      {form.Button2, {232, 296, 201, 129}, L"Close"},
      {form.Label1, {176, 8, 0, 0}, L"Метод Ньютона"},
      {form.Label2, {16, 48, 0, 0}, L"Параметр А"},
      {form.Label3, {16, 104, 0, 0}, L"Номер Итерации"},
      {form.Label4, {184, 96, 0, 0}, L"Погрешность"},
      {form.Label5, {8, 184, 0, 0}, L"Корень уравнения"},
  };
  for (const auto& [control, designed, text] : expected) {
    EXPECT_EQ(control.WideText(), text);
    const RECT rect = ClientRect(form, control);
    EXPECT_EQ(rect.left, Scaled(designed.left, form)) << control.Text();
    EXPECT_EQ(rect.top, Scaled(designed.top, form)) << control.Text();
    if (designed.width == 0) continue;  // a label takes the size of its text
    EXPECT_EQ(rect.right - rect.left, Scaled(designed.width, form)) << control.Text();
    EXPECT_EQ(rect.bottom - rect.top, Scaled(designed.height, form)) << control.Text();
  }
}

TEST_F(ShellTest, EveryCaptionIsWholeInAFontThatHasItsLetters) {
  TForm1 form(application_);
  const std::vector<const TControl*> captioned = {&form.Label1, &form.Label2, &form.Label3,
                                                  &form.Label4, &form.Label5, &form.Button1,
                                                  &form.Button2};
  for (const TControl* control : captioned) {
    const std::wstring text = control->WideText();
    auto* font = reinterpret_cast<HFONT>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW requested{};
    GetObjectW(font, sizeof requested, &requested);
    EXPECT_STREQ(requested.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(requested.lfCharSet, RUSSIAN_CHARSET);
    const bool label =
        control->Handle() != form.Button1.Handle() && control->Handle() != form.Button2.Handle();
    EXPECT_EQ(requested.lfHeight, -MulDiv(label ? 12 : 8, form.PixelsPerInch(), 72));
    HDC dc = GetDC(control->Handle());
    HGDIOBJ previous = SelectObject(dc, font);
    if (!PinnedFont().empty()) {
      EXPECT_EQ(FaceOf(dc), PinnedFont()) << control->Text();
    }
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for character " << i << " of " << control->Text();
    }
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(control->Handle(), dc);
    RECT client{};
    GetClientRect(control->Handle(), &client);
    EXPECT_LE(extent.cx, client.right) << control->Text();
    EXPECT_LE(extent.cy, client.bottom) << control->Text();
  }
  auto* edit_font = reinterpret_cast<HFONT>(SendMessageW(form.Edit1.Handle(), WM_GETFONT, 0, 0));
  LOGFONTW requested{};
  GetObjectW(edit_font, sizeof requested, &requested);
  EXPECT_EQ(requested.lfHeight, -MulDiv(8, form.PixelsPerInch(), 72));
}

TEST_F(ShellTest, TabWalksTheFieldsAndButtonsInOrder) {
  TForm1 form(application_);
  const HWND order[] = {form.Edit1.Handle(), form.Edit2.Handle(),   form.Edit3.Handle(),
                        form.Edit4.Handle(), form.Button1.Handle(), form.Button2.Handle(),
                        form.Edit1.Handle()};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_EQ(GetNextDlgTabItem(form.Handle(), order[i], FALSE), order[i + 1]) << i;
  }
}

TEST_F(ShellTest, EditsScrollAndHaveNoLengthLimit) {
  TForm1 form(application_);
  for (const TEdit* edit : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4}) {
    EXPECT_NE(GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_AUTOHSCROLL, 0);
    EXPECT_GT(static_cast<unsigned>(SendMessageW(edit->Handle(), EM_GETLIMITTEXT, 0, 0)), 32767U);
    EXPECT_EQ(GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
  }
}

// A key pressed where the focus is, as the message loop hands it on:
// through the application's keyboard rules first.
void PressKey(TApplication& application, WPARAM key) {
  HWND focus = GetFocus();
  for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    MSG msg{focus, message, key, 0, 0, {}};
    if (!application.HandleKeyboard(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  MSG pending{};
  while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE) != 0) {
    if (!application.HandleKeyboard(pending)) {
      TranslateMessage(&pending);
      DispatchMessageW(&pending);
    }
  }
}

TEST_F(ShellTest, EnterAndEscPressNoButtonAndSpacePressesTheFocusedOne) {
  TForm1 form(application_);
  form.Show();
  // A press of Run on the empty root field would show an error.
  for (HWND focus : {form.Edit4.Handle(), form.Button1.Handle()}) {
    SetFocus(focus);
    PressKey(application_, VK_RETURN);
    PressKey(application_, VK_ESCAPE);
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(IsWindow(form.Handle()));
  SetFocus(form.Button1.Handle());
  PressKey(application_, VK_SPACE);
  EXPECT_EQ(boxes_.size(), 1U);
}

// Tab onto a push button makes it the dialog manager's default button, which
// Enter would press.
TEST_F(ShellTest, EnterPressesNoButtonThatTabGaveTheFocus) {
  TForm1 form(application_);
  form.Show();
  SetFocus(form.Edit4.Handle());
  PressKey(application_, VK_TAB);
  ASSERT_EQ(GetFocus(), form.Button1.Handle());
  PressKey(application_, VK_RETURN);
  EXPECT_TRUE(boxes_.empty());
  PressKey(application_, VK_TAB);
  ASSERT_EQ(GetFocus(), form.Button2.Handle());
  PressKey(application_, VK_RETURN);
  EXPECT_TRUE(IsWindow(form.Handle()));
}

TEST_F(ShellTest, TheFocusedControlHasTheKeyboardAgainWhenTheWindowIsActiveAgain) {
  TForm1 form(application_);
  form.Show();
  SetFocus(form.Edit3.Handle());
  SendMessageW(form.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(form.Handle());
  SendMessageW(form.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), form.Edit3.Handle());
}

TEST_F(ShellTest, RunPerformsTheRunCommandOnTheFields) {
  TForm1 form(application_);
  form.Edit1.SetText("2");
  form.Edit4.SetText("2");
  SendMessageW(form.Button1.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.Edit4.Text(), "1.90099559420391");
  EXPECT_EQ(form.Edit2.Text(), "1");
  EXPECT_EQ(form.Edit3.Text().substr(0, 7), "0.00904");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ShellTest, AnErrorOfAHandlerIsShownOnceOverTheWindowAndChangesNoField) {
  TForm1 form(application_);
  form.Edit1.SetText("2");
  form.Edit2.SetText("x");
  form.Edit4.SetText("2");
  SendMessageW(form.Button1.Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].owner, form.Handle());
  EXPECT_EQ(boxes_[0].title, L"win32_shell_tests");
  EXPECT_EQ(boxes_[0].text, L"'x' is not a valid integer value.");
  EXPECT_EQ(form.Edit1.Text(), "2");
  EXPECT_EQ(form.Edit2.Text(), "x");
  EXPECT_EQ(form.Edit3.Text(), "");
  EXPECT_EQ(form.Edit4.Text(), "2");
}

// What a shown message box holds, read from inside it.
struct BoxLayout {
  bool found = false;
  std::wstring text;
  // Each line's width in the font its text control draws with, and that
  // control's width.
  std::vector<int> line_widths;
  int control_width = 0;
  std::wstring face;
  bool control_inside_box = false;
};
thread_local BoxLayout* box_layout = nullptr;

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring(name) != L"#32770" || IsWindowVisible(window) == 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Reads the box open on this thread, if there is one yet, and dismisses it.
void CALLBACK ReadBox(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  KillTimer(nullptr, timer);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (std::wstring(name) != L"Static" || GetWindowTextLengthW(child) == 0) continue;
    BoxLayout& layout = *box_layout;
    layout.found = true;
    layout.text.resize(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1);
    layout.text.resize(static_cast<std::size_t>(
        GetWindowTextW(child, layout.text.data(), static_cast<int>(layout.text.size()))));
    RECT client{};
    GetClientRect(child, &client);
    layout.control_width = client.right;
    auto* font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    HDC dc = GetDC(child);
    HGDIOBJ previous = SelectObject(dc, font);
    layout.face = FaceOf(dc);
    for (std::size_t start = 0;;) {
      const std::size_t end = layout.text.find(L'\n', start);
      const std::wstring line = layout.text.substr(start, end - start);
      SIZE size{};
      GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
      layout.line_widths.push_back(size.cx);
      if (end == std::wstring::npos) break;
      start = end + 1;
    }
    SelectObject(dc, previous);
    ReleaseDC(child, dc);
    RECT control{};
    RECT box_client{};
    GetWindowRect(child, &control);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&control), 2);
    GetClientRect(box, &box_client);
    RECT inside{};
    layout.control_inside_box =
        IntersectRect(&inside, &control, &box_client) != 0 && EqualRect(&inside, &control) != 0;
  }
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The box itself, as the user sees it: whatever font its text control
// draws with and however wide the box made it, no line of the text is
// wider than that control, so the control wraps nothing a second time and
// cuts nothing off; the text is the shown text, whole.
TEST_F(ShellTest, EveryLineOfTheErrorBoxFitsItsTextControlInTheFontItDrawsWith) {
  TForm1 form(application_);
  form.Show();
  const std::wstring alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::wstring digits;
  for (int i = 0; i < 500; ++i) digits += L"1234567890";
  const std::wstring values[] = {
      (alphabet + alphabet + alphabet + alphabet).substr(0, 95),
      digits + L"x",
      std::wstring(5000, L'x'),
  };
  for (const std::wstring& value : values) {
    const std::wstring text = L"'" + value + L"' is not a valid floating point value.";
    BoxLayout layout;
    box_layout = &layout;
    SetTimer(nullptr, 0, 50, &ReadBox);
    ShowErrorBox(form.Handle(), L"newton", text);
    box_layout = nullptr;
    ASSERT_TRUE(layout.found) << value.size();
    if (!PinnedFont().empty()) {
      EXPECT_EQ(layout.face, PinnedFont());
    }
    for (const int width : layout.line_widths) {
      EXPECT_LE(width, layout.control_width) << value.size() << ": " << layout.line_widths.size();
    }
    EXPECT_GT(layout.line_widths.size(), 1U) << value.size();
    EXPECT_TRUE(layout.control_inside_box) << value.size();
    std::wstring joined;
    for (const wchar_t c : layout.text) {
      if (c != L'\n' && c != L' ') joined += c;
    }
    std::wstring expected;
    const std::u16string shortened = ShortenedText(std::u16string(text.begin(), text.end()));
    for (const char16_t c : shortened) {
      if (c != u' ') expected += static_cast<wchar_t>(c);
    }
    EXPECT_EQ(joined, expected) << value.size();
  }
}

void SetClipboardText(HWND owner, const std::wstring& text) {
  ASSERT_NE(OpenClipboard(owner), 0);
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (OpenClipboard(owner) == 0) return L"(no clipboard)";
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT); memory != nullptr) {
    text = static_cast<const wchar_t*>(GlobalLock(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return text;
}

// What each way of copying in the box put on the clipboard: Ctrl+C and
// Ctrl+Insert pressed on its button, and WM_COPY sent to the box.
struct BoxCopies {
  HWND owner = nullptr;
  int step = 0;
  std::vector<std::wstring> copied;
};
thread_local BoxCopies* box_copies = nullptr;

// One step a tick, so that the box's modal loop takes each posted key
// between them: each copy is asked for with the clipboard holding another
// text, and read in the next tick.
void CALLBACK CopyFromBox(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  BoxCopies& copies = *box_copies;
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  if (copies.step > 0) {
    copies.copied.push_back(ClipboardText(copies.owner));
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  SetClipboardText(copies.owner, L"not copied");
  HWND button = GetDlgItem(box, IDOK);
  switch (copies.step++) {
    case 0:
    case 1:
      // The thread's own key state: Ctrl held while the key is pressed.
      keys[VK_CONTROL] = 0x80;
      SetKeyboardState(keys);
      PostMessageW(button, WM_KEYDOWN, copies.step == 1 ? 'C' : VK_INSERT, 1);
      break;
    case 2:
      SendMessageW(box, WM_COPY, 0, 0);
      copies.copied.push_back(ClipboardText(copies.owner));
      [[fallthrough]];
    default:
      KillTimer(nullptr, timer);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
}

// Ctrl+C copies the box's caption, its whole text (not the shortened,
// broken one it shows) and its button, in the layout Windows copies its
// message boxes in, with Windows' line ends: the same text as every
// window's box copies.
TEST_F(ShellTest, CopyingFromTheErrorBoxGivesItsCaptionWholeTextAndButton) {
  TForm1 form(application_);
  form.Show();
  for (const std::wstring& text :
       {std::wstring(L"'x' is not a valid integer value."),
        L"'" + std::wstring(5000, L'\u044F') + L"' is not a valid floating point value."}) {
    BoxCopies copies;
    copies.owner = form.Handle();
    box_copies = &copies;
    SetTimer(nullptr, 0, 50, &CopyFromBox);
    ShowErrorBox(form.Handle(), L"newton", text);
    box_copies = nullptr;
    std::wstring expected;
    for (const char16_t c :
         ErrorBoxCopyText(u"newton", std::u16string(text.begin(), text.end()), {u"OK"})) {
      if (c == u'\n') expected += L'\r';
      expected += static_cast<wchar_t>(c);
    }
    ASSERT_EQ(copies.copied.size(), 3U) << text.size();
    for (const std::wstring& copied : copies.copied) {
      // The whole texts only where they are short.
      if (text.size() < 100) {
        EXPECT_EQ(copied, expected);
      }
      EXPECT_TRUE(copied == expected)
          << copied.size() << " characters copied of " << expected.size();
    }
  }
}

TEST_F(ShellTest, TheGuardShowsAnyStandardErrorWithAFullStop) {
  application_.HandleEvent([] { throw std::runtime_error("out of luck"); });
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].text, L"out of luck.");
}

TEST_F(ShellTest, TheSeparatorIsReadAgainWhenTheLocaleSettingsChange) {
  TForm1 form(application_);
  EXPECT_EQ(application_.Separator().Text(), ".");
  SendMessageW(application_.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"));
  EXPECT_EQ(reads_, 1U);
  SendMessageW(application_.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(reads_, 2U);
  EXPECT_EQ(application_.Separator().Text(), ",");
  form.Edit1.SetText("2");
  form.Edit4.SetText("2");
  SendMessageW(form.Button1.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.Edit4.Text(), "1,90099559420391");
}

TEST_F(ShellTest, APastedTextIsKeptUpToItsFirstLineBreak) {
  TForm1 form(application_);
  const struct {
    const wchar_t* pasted;
    const char* kept;
  } cases[] = {{L"2\n", "2"}, {L"2\r\n", "2"}, {L"1.5\n2.5", "1.5"}, {L"7", "7"}};
  for (const TEdit* edit : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4}) {
    for (const auto& [pasted, kept] : cases) {
      SetWindowTextW(edit->Handle(), L"");
      SetClipboardText(form.Handle(), pasted);
      SendMessageW(edit->Handle(), WM_PASTE, 0, 0);
      EXPECT_EQ(edit->Text(), kept);
    }
  }
}

TEST_F(ShellTest, CloseDestroysTheWindowAndEndsTheLoopWithCodeZero) {
  TForm1 form(application_);
  HWND handle = form.Handle();
  SendMessageW(form.Button2.Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindow(handle));
  MSG message{};
  ASSERT_NE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), 0);
  EXPECT_EQ(message.wParam, 0U);
}

// The length limit and read-only flag are the description's; no button is
// the default that Enter presses.
TEST_F(ShellTest, EditsTakeTheirLimitAndFlagFromTheDescription) {
  FormDescription form_description = MainWindowForm();
  form_description.controls[form_description.IndexOf("Edit1")].max_length = 5;
  form_description.controls[form_description.IndexOf("Edit1")].read_only = true;
  form_description.controls[form_description.IndexOf("Edit3")].max_length = kDefaultMaxLength;
  TForm1 form(application_, form_description);
  const auto limit = [](const TEdit& edit) {
    return SendMessageW(edit.Handle(), EM_GETLIMITTEXT, 0, 0);
  };
  const auto style = [](const TControl& control) {
    return static_cast<DWORD>(GetWindowLongPtrW(control.Handle(), GWL_STYLE));
  };
  EXPECT_EQ(limit(form.Edit1), 5);
  EXPECT_NE(style(form.Edit1) & ES_READONLY, 0U);
  EXPECT_EQ(limit(form.Edit2), 0x7FFFFFFE);  // the form's 2147483647: no limit
  EXPECT_EQ(style(form.Edit2) & ES_READONLY, 0U);
  EXPECT_EQ(limit(form.Edit3), kDefaultMaxLength);
  for (const TButton* button : {&form.Button1, &form.Button2}) {
    EXPECT_EQ(style(*button) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
  }
}

TEST_F(ShellTest, ADescriptionThatDoesNotFitTheClassFailsLoudly) {
  FormDescription unknown_handler = MainWindowForm();
  unknown_handler.controls.back().on_click = "Button3Click";
  EXPECT_THROW(TForm1(application_, unknown_handler), FormError);
  FormDescription extra_control = MainWindowForm();
  extra_control.controls.push_back(extra_control.controls.front());
  extra_control.controls.back().name = "Label6";
  EXPECT_THROW(TForm1(application_, extra_control), FormError);
  FormDescription missing_control = MainWindowForm();
  missing_control.controls.erase(missing_control.controls.begin());
  EXPECT_THROW(TForm1(application_, missing_control), FormError);
}

}  // namespace
}  // namespace newton
