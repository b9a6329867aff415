#include "tools/form_generator/designer_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "shell_common/form_model.h"

namespace newton {

// Written at build time by form_generator from ui/main_window.ui.
FormDescription GeneratedMainWindowForm();

namespace {

std::string FormFile() {
  std::ifstream in(NEWTON_FORM_FILE, std::ios::binary);
  EXPECT_TRUE(in) << NEWTON_FORM_FILE;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window as designed.
FormDescription DesignedForm() {
  const DesignedFont label_font{"MS Sans Serif", 12};
  FormDescription form;
  form.class_name = "TForm1";
  form.name = "Form1";
  form.caption = "Form1";
  form.geometry = {269, 64, 696, 480};
  form.font = {"MS Sans Serif", 8};
  form.pixels_per_inch = 96;
  form.color = "clBtnFace";
  const auto label = [&](const char* name, DesignedRect rect, const char* text) {
    form.controls.push_back({ControlKind::kLabel, name, rect, text, label_font, "", ""});
  };
  const auto edit = [&](const char* name, DesignedRect rect, const char* text,
                        const char* accessible_name) {
    form.controls.push_back(
        {ControlKind::kEdit, name, rect, text, std::nullopt, "", accessible_name});
  };
  const auto button = [&](const char* name, DesignedRect rect, const char* text,
                          const char* handler) {
    form.controls.push_back({ControlKind::kButton, name, rect, text, std::nullopt, handler, ""});
  };
  label("Label1", {176, 8, 124, 20}, "Метод Ньютона");
  label("Label2", {16, 48, 92, 20}, "Параметр А");
  label("Label3", {16, 104, 128, 20}, "Номер Итерации");
  label("Label4", {184, 96, 103, 20}, "Погрешность");
  label("Label5", {8, 184, 138, 20}, "Корень уравнения");
  edit("Edit1", {128, 40, 161, 21}, "", "Параметр А");
  edit("Edit2", {8, 144, 161, 21}, "0", "Номер Итерации");
  edit("Edit3", {184, 144, 161, 21}, "", "Погрешность");
  edit("Edit4", {8, 232, 161, 21}, "", "Корень уравнения");
  button("Button1", {16, 296, 201, 129}, "Run", "Button1Click");
  button("Button2", {232, 296, 201, 129}, "Close", "Button2Click");
  form.tab_order = {"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2"};
  return form;
}

TEST(DesignerFormTest, TheFormFileDescribesTheDesignedWindow) {
  EXPECT_EQ(ReadDesignerForm(FormFile()), DesignedForm());
}

TEST(DesignerFormTest, TheGeneratedFormIsTheFormFile) {
  EXPECT_EQ(GeneratedMainWindowForm(), ReadDesignerForm(FormFile()));
}

// A minimal form around one child widget.
std::string FormWith(const std::string& child, const std::string& tabstops = "") {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><class>ns::TForm9</class>
<widget class="QWidget" name="Form9">
 <property name="geometry"><rect><x>0</x><y>0</y><width>10</width><height>20</height></rect></property>
 <property name="windowTitle"><string>A &amp; B &#x41f;</string></property>
 <property name="font"><font><family>F</family><pointsize>8</pointsize></font></property>
 <property name="PixelsPerInch" stdset="0"><number>96</number></property>
 <property name="Color" stdset="0"><string>clBtnFace</string></property>
 <!-- a comment -->)" +
         child + "</widget>" + tabstops + "</ui>";
}

// A button with a character reference in its text and a click handler.
std::string Button() {
  return R"(<widget class="QPushButton" name="B">
 <property name="geometry"><rect><x>1</x><y>2</y><width>3</width><height>4</height></rect></property>
 <property name="text"><string>&lt;Go&gt;</string></property>
 <property name="OnClick" stdset="0"><string>BClick</string></property></widget>)";
}

TEST(DesignerFormTest, ReadsReferencesNamespacesAndComments) {
  const FormDescription form = ReadDesignerForm(FormWith(Button()));
  EXPECT_EQ(form.class_name, "TForm9");
  EXPECT_EQ(form.caption, "A & B \xd0\x9f");
  ASSERT_EQ(form.controls.size(), 1U);
  EXPECT_EQ(form.controls[0].text, "<Go>");
  EXPECT_EQ(form.controls[0].geometry, (DesignedRect{1, 2, 3, 4}));
  EXPECT_EQ(form.controls[0].on_click, "BClick");
}

struct BadFormCase {
  const char* name;
  std::string xml;
};

class BadFormTest : public testing::TestWithParam<BadFormCase> {};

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
        BadFormCase{"NoPixelsPerInch",
                    [] {
                      std::string xml = FormWith(Button());
                      xml.replace(xml.find("PixelsPerInch"), 13, "Pixels");
                      return xml;
                    }()}),
    [](const testing::TestParamInfo<BadFormCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
