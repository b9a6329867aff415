/*
 * Checks that ReadDesignerForm turns the Designer XML of the main window into the same
 * FormDescription as one built by hand here, and the same as MainWindowForm(). It also checks that
 * the reader refuses what the windows cannot carry. Most refusal cases make one text edit to the
 * real form file through Edited. They then find the line the error must name by searching
 * backwards from the end of that edit, and compare the whole "file:line: message" text.
 * BadFormTest feeds small broken documents built by FormWith and only checks that FormError is
 * thrown.
 */
#include "tools/form_generator/designer_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "shell_common/form_model.h"
#include "shell_common/main_window_form.h"
#include "tests/form_generator/form_builder.h"

namespace newton {
namespace {

// NEWTON_FORM_FILE comes from the build. If the file cannot be opened, the expectation fails and
// an empty string is returned, which the reader then refuses as well.
std::string FormFile() {
  std::ifstream in(NEWTON_FORM_FILE, std::ios::binary);
  EXPECT_TRUE(in) << NEWTON_FORM_FILE;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window as designed.
FormDescription DesignedForm() {
  // Labels use size 12, unlike the size 8 font that NewForm gives the form itself.
  const DesignedFont label_font{"MS Sans Serif", 12};
  // A DesignedRect is x, y, width and height in that order, as the test at the geometry check
  // shows for {1, 2, 3, 4}.
  FormDescription form = NewForm({269, 64, 696, 480});
  // The returned reference points into form.controls and stays valid only until the next control
  // is added. Each helper therefore finishes with `added` before it returns.
  const auto control = [&form](ControlKind kind, const char* name, DesignedRect rect,
                               const char* text) -> ControlDescription& {
    return AddControl(form, kind, name, rect, text);
  };
  const auto label = [&](const char* name, DesignedRect rect, const char* text, const char* buddy) {
    ControlDescription& added = control(ControlKind::kLabel, name, rect, text);
    added.font = label_font;
    added.buddy = buddy;
  };
  const auto edit = [&](const char* name, DesignedRect rect, const char* text,
                        const char* accessible_name) {
    ControlDescription& added = control(ControlKind::kEdit, name, rect, text);
    added.accessible_name = accessible_name;
    // 2147483647, the largest 32-bit int, is the limit each edit has in the form file.
    added.max_length = 2147483647;
  };
  const auto button = [&](const char* name, DesignedRect rect, const char* text,
                          const char* handler) {
    control(ControlKind::kButton, name, rect, text).on_click = handler;
  };
  // Label1 has an empty buddy, so it names no edit; each other label names the edit it stands
  // beside.
  label("Label1", {176, 8, 124, 20}, "Метод Ньютона", "");
  label("Label2", {16, 48, 92, 20}, "Параметр А", "Edit1");
  label("Label3", {16, 104, 128, 20}, "Номер Итерации", "Edit2");
  label("Label4", {184, 96, 103, 20}, "Погрешность", "Edit3");
  label("Label5", {8, 184, 138, 20}, "Корень уравнения", "Edit4");
  edit("Edit1", {128, 40, 161, 21}, "", "Параметр А");
  edit("Edit2", {8, 144, 161, 21}, "0", "Номер Итерации");
  edit("Edit3", {184, 144, 161, 21}, "", "Погрешность");
  edit("Edit4", {8, 232, 161, 21}, "", "Корень уравнения");
  button("Button1", {16, 296, 201, 129}, "Run", "Button1Click");
  button("Button2", {232, 296, 201, 129}, "Close", "Button2Click");
  // Only edits and buttons are tab stops; no label appears in the order.
  form.tab_order = {"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2"};
  return form;
}

TEST(DesignerFormTest, TheFormFileDescribesTheDesignedWindow) {
  EXPECT_EQ(ReadDesignerForm(FormFile()), DesignedForm());
}

// Fails when the form file changes but the generated MainWindowForm has not been generated again
// from it.
TEST(DesignerFormTest, TheGeneratedFormIsTheFormFile) {
  EXPECT_EQ(MainWindowForm(), ReadDesignerForm(FormFile()));
}

// A minimal form around one child widget.
std::string FormWith(const std::string& child, const std::string& tabstops = "") {
  // The header exercises what the reader must accept. It has a namespace-qualified class, named
  // and hexadecimal character references, stdset="0" properties and an XML comment. `tabstops`
  // goes after the form's widget closes, inside <ui>.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><class>ns::TForm9</class>
<widget class="QWidget" name="Form9">
 <property name="geometry"><rect><x>0</x><y>0</y><width>10</width><height>20</height></rect></property>
 <property name="windowTitle"><string>A &amp; B &#x41f;</string></property>
 <property name="font"><font><family>F</family><pointsize>8</pointsize></font></property>
 <property name="PixelsPerInch" stdset="0"><number>96</number></property>
 <property name="Color" stdset="0"><string>clBtnFace</string></property>
 <property name="autoFillBackground"><bool>true</bool></property>
 <!-- a comment -->)" +
         child + "</widget>" + tabstops + "</ui>";
}

// A button with a character reference in its text and a click handler.
std::string Button() {
  // The geometry is required: a control without one is one of the bad forms below.
  return R"(<widget class="QPushButton" name="B">
 <property name="geometry"><rect><x>1</x><y>2</y><width>3</width><height>4</height></rect></property>
 <property name="text"><string>&lt;Go&gt;</string></property>
 <property name="OnClick" stdset="0"><string>BClick</string></property></widget>)";
}

TEST(DesignerFormTest, ReadsReferencesNamespacesAndComments) {
  const FormDescription form = ReadDesignerForm(FormWith(Button()));
  // The namespace prefix ns:: is dropped from the class.
  EXPECT_EQ(form.class_name, "TForm9");
  // &amp; becomes "&" and &#x41f; becomes its two UTF-8 bytes.
  EXPECT_EQ(form.caption, "A & B \xd0\x9f");
  ASSERT_EQ(form.controls.size(), 1U);
  EXPECT_EQ(form.controls[0].text, "<Go>");
  EXPECT_EQ(form.controls[0].geometry, (DesignedRect{1, 2, 3, 4}));
  EXPECT_EQ(form.controls[0].on_click, "BClick");
}

// One Designer edit of the form file: the first `find` from `within` on
// becomes `replace`.
struct Edit {
  // `within` anchors the search, so text such as <bool>false</bool>, which occurs for several
  // controls, is found only after the wanted one.
  const char* within;
  const char* find;
  const char* replace;
};

// The file edited; `end` is where the replacement ends in it.
std::string Edited(std::string xml, const Edit& edit, std::size_t* end = nullptr) {
  // The anchor is searched from the start of the file and the edit text from the anchor on, so the
  // first match after the anchor is the one replaced.
  const std::size_t within = xml.find(edit.within);
  EXPECT_NE(within, std::string::npos) << edit.within;
  const std::size_t at = xml.find(edit.find, within);
  EXPECT_NE(at, std::string::npos) << edit.find;
  // On a miss the file comes back unchanged and the expectation above reports the test as failed.
  // The replace is skipped because npos would make it throw.
  if (at == std::string::npos) return xml;
  // `end` is measured in the edited text. For example, a replacement of 26 characters written at
  // offset 100 gives 126.
  if (end != nullptr) *end = at + std::string_view(edit.replace).size();
  return xml.replace(at, std::string_view(edit.find).size(), edit.replace);
}

// The line of `xml` at `offset`, from 1.
std::string LineAt(const std::string& xml, std::size_t offset) {
  return std::to_string(1 + std::count(xml.begin(), xml.begin() + static_cast<long>(offset), '\n'));
}

// An edit the windows cannot carry, refused with the file, the line of the
// element that says it (the last `line_of` before the edit's end) and why.
struct RefusedEditCase {
  const char* name;
  Edit edit;
  // Searched backwards from the end of the edit, so it finds the element the edit sits in or the
  // nearest one before it.
  const char* line_of;
  const char* message;
};

class RefusedEditTest : public testing::TestWithParam<RefusedEditCase> {};

TEST_P(RefusedEditTest, IsRefusedWithTheFileTheLineAndWhy) {
  const RefusedEditCase& c = GetParam();
  std::size_t end = 0;
  const std::string xml = Edited(FormFile(), c.edit, &end);
  // rfind from `end` finds the last match starting at or before that offset. When the edit deletes
  // text, as in AutoText, this lands on the enclosing widget's name.
  const std::size_t line = xml.rfind(c.line_of, end);
  ASSERT_NE(line, std::string::npos) << c.line_of;
  try {
    // The path given here is only the prefix of the message; nothing is read from it.
    static_cast<void>(ReadDesignerForm(xml, "ui/main_window.ui"));
    // Reached only if the edited file was read without an error. An exception other than FormError
    // escapes and fails the test too.
    ADD_FAILURE() << "the edit was not refused";
  } catch (const FormError& error) {
    EXPECT_EQ(std::string(error.what()),
              "ui/main_window.ui:" + LineAt(xml, line) + ": " + c.message);
  }
}

// In TextLongerThanMaxLength, \U0001D400 takes exactly eight hex digits, so the text becomes that
// letter followed by "0". That is 2 + 1 = 3 UTF-16 code units against a limit of 2. The Layout and
// Connection cases add elements rather than change values, and line_of names the added element.
INSTANTIATE_TEST_SUITE_P(
    Edits, RefusedEditTest,
    testing::Values(
        RefusedEditCase{
            "BuddyNotAnEdit",
            {"name=\"Label2\"", "<cstring>Edit1</cstring>", "<cstring>Button1</cstring>"},
            "name=\"buddy\"",
            "Label2's buddy Button1 is not an edit: a label names only an edit in "
            "every window"},
        RefusedEditCase{"BuddyOfNoControl",
                        {"name=\"Label2\"", "<cstring>Edit1</cstring>", "<cstring>Edit9</cstring>"},
                        "name=\"buddy\"",
                        "Label2's buddy Edit9 is no control of the form"},
        RefusedEditCase{"TwoLabelsOfOneEdit",
                        {"name=\"Label3\"", "<cstring>Edit2</cstring>", "<cstring>Edit1</cstring>"},
                        "name=\"buddy\"",
                        "Label3's buddy Edit1 is Label2's buddy already"},
        RefusedEditCase{"AccessibleNameNotTheLabels",
                        {"name=\"Edit1\"", "<string notr=\"true\">Параметр А</string>",
                         "<string notr=\"true\">A</string>"},
                        "name=\"accessibleName\"",
                        "Edit1's accessibleName is not the caption of Label2, its label, which "
                        "names it in the windows"},
        RefusedEditCase{"UnknownPropertyOfALabel",
                        {"name=\"Label2\"", "<property name=\"buddy\">",
                         "<property name=\"wordWrap\"><bool>true</bool></property>\n"
                         "   <property name=\"buddy\">"},
                        "name=\"wordWrap\"",
                        "Label2 has the property wordWrap, which the windows do not carry"},
        RefusedEditCase{"AccessibleNameOfALabel",
                        {"name=\"Label2\"", "<property name=\"buddy\">",
                         "<property name=\"accessibleName\"><string>A</string></property>\n"
                         "   <property name=\"buddy\">"},
                        "name=\"accessibleName\"",
                        "Label2 has the property accessibleName, which the windows do not carry"},
        RefusedEditCase{"AutoDefault",
                        {"name=\"Button1\"", "<bool>false</bool>", "<bool>true</bool>"},
                        "name=\"autoDefault\"",
                        "Button1's autoDefault is true, but Enter presses no button in the "
                        "windows"},
        RefusedEditCase{"DefaultButton",
                        {"name=\"Button2\"", "<property name=\"default\">\n    <bool>false",
                         "<property name=\"default\">\n    <bool>true"},
                        "name=\"default\"",
                        "Button2's default is true, but Enter presses no button in the windows"},
        RefusedEditCase{"MaxLengthOfNothing",
                        {"name=\"Edit3\"", "<number>2147483647</number>", "<number>0</number>"},
                        "name=\"maxLength\"",
                        "Edit3's maxLength is 0, but must be at least 1"},
        // The limit counts UTF-16 code units, as every window does: a
        // letter outside the BMP is two.
        RefusedEditCase{"TextLongerThanMaxLength",
                        {"name=\"Edit2\"",
                         ">0</string>\n   </property>\n   <property name=\"maxLength\">\n    "
                         "<number>2147483647</number>",
                         ">\U0001D4000</string>\n   </property>\n   <property "
                         "name=\"maxLength\">\n    <number>2</number>"},
                        "name=\"Edit2\"",
                        "Edit2's text is longer than its maxLength 2"},
        RefusedEditCase{"ReadOnlyNotABool",
                        {"name=\"Edit4\"", "<property name=\"accessibleName\">",
                         "<property name=\"readOnly\"><string>yes</string></property>\n"
                         "   <property name=\"accessibleName\">"},
                        "name=\"readOnly\"",
                        "the property readOnly is not one <bool>"},
        RefusedEditCase{"RichText",
                        {"name=\"Label2\"", "Qt::PlainText", "Qt::RichText"},
                        "name=\"textFormat\"",
                        "Label2's textFormat is Qt::RichText, but the windows show a caption only "
                        "as plain text (Qt::PlainText)"},
        RefusedEditCase{"AutoText",
                        {"name=\"Label1\"",
                         "<property name=\"textFormat\">\n    <enum>Qt::PlainText</enum>\n   "
                         "</property>",
                         ""},
                        "name=\"Label1\"",
                        "Label1 has no textFormat, so Designer's Qt::AutoText, but the windows "
                        "show a caption only as plain text (Qt::PlainText)"},
        RefusedEditCase{"UnknownWidget",
                        {"Button1Click", "<widget class=\"QPushButton\" name=\"Button2\">",
                         "<widget class=\"QCheckBox\" name=\"Button2\">"},
                        "name=\"Button2\"",
                        "the control Button2 is a QCheckBox, which no window can show"},
        RefusedEditCase{"WidgetInAWidget",
                        {"name=\"Button2\"", "<property name=\"geometry\">",
                         "<widget class=\"QLabel\" name=\"Inner\"/>\n  <property "
                         "name=\"geometry\">"},
                        "name=\"Inner\"",
                        "<widget> holds <widget>, which the windows do not carry"},
        RefusedEditCase{"Layout",
                        {"name=\"Form1\"", "<widget class=\"QLabel\" name=\"Label1\">",
                         "<layout class=\"QVBoxLayout\" name=\"l\"/>\n  <widget class=\"QLabel\" "
                         "name=\"Label1\">"},
                        "<layout",
                        "<widget> holds <layout>, which the windows do not carry"},
        RefusedEditCase{"BoldFont",
                        {"name=\"Label3\"", "<pointsize>12</pointsize>",
                         "<pointsize>12</pointsize><bold>true</bold>"},
                        "<bold>",
                        "<font> holds <bold>, which the windows do not carry"},
        RefusedEditCase{"UnknownPropertyOfTheWindow",
                        {"name=\"Form1\"", "<property name=\"font\">",
                         "<property name=\"windowOpacity\"><double>0.5</double></property>\n  "
                         "<property name=\"font\">"},
                        "name=\"windowOpacity\"",
                        "Form1 has the property windowOpacity, which the windows do not carry"},
        RefusedEditCase{"NoBackground",
                        {"name=\"Form1\"", "<bool>true</bool>", "<bool>false</bool>"},
                        "name=\"autoFillBackground\"",
                        "Form1's autoFillBackground is false, but every window fills its "
                        "background with its Color"},
        RefusedEditCase{"ColourNotKnown",
                        {"name=\"Color\"", "clBtnFace", "clWindow"},
                        "name=\"Color\"",
                        "the form Form1's property Color names the colour 'clWindow', which is "
                        "not known"},
        RefusedEditCase{"AMainWindow",
                        {"<widget class=\"QWidget\"", "QWidget", "QMainWindow"},
                        "<widget class=\"QMainWindow\"",
                        "the form is a QMainWindow, not a QWidget: only a plain window is "
                        "carried into every window"},
        RefusedEditCase{"Connection",
                        {"<connections", "<connections/>",
                         "<connections>\n  <connection><sender>Button1</sender></connection>\n "
                         "</connections>"},
                        "<connection>",
                        "<connections> holds <connection>, which the windows do not carry"},
        RefusedEditCase{"UnknownAttribute",
                        {"name=\"Edit1\"", "<widget class=\"QLineEdit\" name=\"Edit2\">",
                         "<widget class=\"QLineEdit\" name=\"Edit2\" native=\"true\">"},
                        "name=\"Edit2\"",
                        "<widget> has the attribute native, which the windows do not carry"},
        RefusedEditCase{"TabStopOfALabel",
                        {"<tabstops>", "<tabstop>Edit2</tabstop>", "<tabstop>Label2</tabstop>"},
                        "<tabstop>Label2",
                        "the tab stop Label2 is a label, which never takes the keyboard"},
        RefusedEditCase{"NameNotAnIdentifier",
                        {"name=\"Button2\"", "name=\"Button2\"", "name=\"Button-2\""},
                        "name=\"Button-2\"",
                        "the control name 'Button-2' is not a C++ identifier"}),
    [](const testing::TestParamInfo<RefusedEditCase>& info) {
      // The case name becomes the test's name suffix, so each name must be unique and made only of
      // letters, digits and underscores.
      return std::string(info.param.name);
    });

// What the windows take from the file, and the file says.
TEST(DesignerFormTest, CarriesTheLengthLimitAndTheReadOnlyFlag) {
  // Three edits to one file: Edit3 gets a limit of 12, Edit4 gets readOnly and Edit1 loses its
  // maxLength property.
  std::string xml =
      Edited(FormFile(), {"name=\"Edit3\"", "<number>2147483647</number>", "<number>12</number>"});
  xml = Edited(xml, {"name=\"Edit4\"", "<property name=\"accessibleName\">",
                     "<property name=\"readOnly\"><bool>true</bool></property>\n"
                     "   <property name=\"accessibleName\">"});
  // Designer leaves out a limit of its default, 32767.
  xml = Edited(xml, {"name=\"Edit1\"",
                     "<property name=\"maxLength\">\n    <number>2147483647</number>\n   "
                     "</property>",
                     ""});
  // The edited file must still be read without an error, since each edit is one the windows can
  // carry.
  const FormDescription form = ReadDesignerForm(xml);
  EXPECT_EQ(form.Control("Edit1").max_length, 32767);
  // Edit2 is left untouched, so it keeps the file's 2147483647.
  EXPECT_EQ(form.Control("Edit2").max_length, 2147483647);
  EXPECT_EQ(form.Control("Edit3").max_length, 12);
  // An edit without a readOnly property reads as not read-only.
  EXPECT_FALSE(form.Control("Edit3").read_only);
  EXPECT_TRUE(form.Control("Edit4").read_only);
  EXPECT_EQ(form.Control("Label2").buddy, "Edit1");
  // Without the label, the edit keeps its name and the form its rules.
  xml =
      Edited(xml, {"name=\"Label2\"",
                   "<property name=\"buddy\">\n    <cstring>Edit1</cstring>\n   </property>", ""});
  // The label's buddy property is removed, so the file is still accepted. Edit1's accessible name
  // must match a label's caption only while a label names it. `form` is the copy read before this
  // edit; the newly read form lives until the end of this statement.
  EXPECT_EQ(NamingLabel(ReadDesignerForm(xml), form.Control("Edit1")), nullptr);
}

struct BadFormCase {
  const char* name;
  // Held as a std::string, not a const char*, because some cases are built when the suite is set
  // up.
  std::string xml;
};

class BadFormTest : public testing::TestWithParam<BadFormCase> {};

// Only the type of the error is checked here, not its message or line.
TEST_P(BadFormTest, FailsLoudly) { EXPECT_THROW(ReadDesignerForm(GetParam().xml), FormError); }

INSTANTIATE_TEST_SUITE_P(
    Forms, BadFormTest,
    testing::Values(
        BadFormCase{"Empty", ""}, BadFormCase{"NotXml", "Form1"},
        BadFormCase{"Truncated", FormWith(Button()).substr(0, 300)},
        BadFormCase{"MismatchedTag", "<ui><class>T</klass></ui>"},
        BadFormCase{"UnquotedAttribute", FormWith("<widget class=QLabel name=\"L\"/>")},
        BadFormCase{"UnknownControl", FormWith("<widget class=\"QSlider\" name=\"S\"/>")},
        BadFormCase{"ControlWithoutGeometry", FormWith("<widget class=\"QLabel\" name=\"L\"/>")},
        BadFormCase{"TwoControlsOfOneName", FormWith(Button() + Button())},
        BadFormCase{"TabStopOfNoControl",
                    FormWith(Button(), "<tabstops><tabstop>C</tabstop></tabstops>")},
        BadFormCase{
            "TabStopTwice",
            FormWith(Button(), "<tabstops><tabstop>B</tabstop><tabstop>B</tabstop></tabstops>")},
        BadFormCase{"PropertyTwice",
                    FormWith("<widget class=\"QPushButton\" name=\"B\">"
                             "<property name=\"geometry\"><rect><x>1</x><y>2</y><width>3</width>"
                             "<height>4</height></rect></property><property name=\"text\">"
                             "<string>a</string></property><property name=\"text\"><string>b"
                             "</string></property></widget>")},
        BadFormCase{"NoPixelsPerInch",
                    [] {
                      std::string xml = FormWith(Button());
                      // 13 is the length of "PixelsPerInch". Renaming it to "Pixels" leaves the
                      // form with no PixelsPerInch property.
                      xml.replace(xml.find("PixelsPerInch"), 13, "Pixels");
                      return xml;
                    }()}),
    [](const testing::TestParamInfo<BadFormCase>& info) { return std::string(info.param.name); });

// The line of XML that cannot be read.
TEST(DesignerFormTest, XmlThatCannotBeReadIsRefusedWithItsLine) {
  try {
    // The mismatched </klass> is on the second line, which the error must report.
    static_cast<void>(ReadDesignerForm("<ui>\n<class>T</klass>\n</ui>", "f.ui"));
    ADD_FAILURE();
  } catch (const FormError& error) {
    // rfind with position 0 tests only that the message starts with this text. The parser's own
    // wording after it is left open.
    EXPECT_EQ(std::string(error.what()).rfind("f.ui:2: the XML cannot be read: ", 0), 0U)
        << error.what();
  }
}

}  // namespace
}  // namespace newton
