/*
 * Checks that FormPage fills an HTML template's @FORM_CAPTION@ and @FORM@ markers from a
 * FormDescription, and that FormStyle fills a stylesheet's @FORM_STYLE@. SmallForm lists its
 * controls in an order different from the tab order, so the tests can tell which of the two the
 * page follows. The page tests find each control by its id attribute through Positions. The
 * stylesheet test scales the designed geometry to CSS pixels through pixels_per_inch.
 */
#include "tools/form_generator/form_page.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "shell_common/form_model.h"
#include "tests/form_generator/form_builder.h"

namespace newton {
namespace {

// A small form whose tab order is not the file's order: a heading, two
// labelled edits and two buttons, one of them outside the tab order.
FormDescription SmallForm() {
  FormDescription form = NewForm({0, 0, 300, 200});
  const auto control = [&form](ControlKind kind, const char* name, DesignedRect rect,
                               const char* text) -> ControlDescription& {
    return AddControl(form, kind, name, rect, text);
  };
  // Go is added first and Second second, because later tests reach them as controls[0] and
  // controls[1].
  control(ControlKind::kButton, "Go", {10, 150, 75, 25}, "Go").on_click = "GoClick";
  control(ControlKind::kEdit, "Second", {100, 80, 100, 21}, "").accessible_name = "Второе";
  control(ControlKind::kLabel, "Title", {50, 8, 100, 20}, "Заголовок").font =
      DesignedFont{"Arial", 12};
  control(ControlKind::kLabel, "SecondLabel", {10, 80, 80, 20}, "Второе").buddy = "Second";
  control(ControlKind::kEdit, "First", {100, 40, 100, 21}, "1").accessible_name = "Первое";
  control(ControlKind::kLabel, "FirstLabel", {10, 40, 80, 20}, "Первое").buddy = "First";
  // Hidden has no click handler and is not in the tab order.
  control(ControlKind::kButton, "Hidden", {100, 150, 75, 25}, "Тише");
  // Note names no edit and comes after Title, so Title is the heading and Note is not.
  control(ControlKind::kLabel, "Note", {200, 8, 60, 20}, "Note");
  form.tab_order = {"First", "Second", "Go"};
  return form;
}

// The smallest template that has both markers FormPage needs.
constexpr const char* kPage = "<title>@FORM_CAPTION@</title>@FORM@";

std::vector<std::size_t> Positions(const std::string& html, const std::vector<std::string>& ids) {
  std::vector<std::size_t> at;
  at.reserve(ids.size());
  // A missing id gives npos, which the callers check before comparing positions.
  for (const std::string& id : ids) at.push_back(html.find("id=\"" + id + "\""));
  return at;
}

TEST(FormPageTest, ControlsAreInTabOrderEachLabelBeforeItsEdit) {
  const std::string html = FormPage(SmallForm(), kPage);
  // The expected order is the two labels that name no edit, then the tab order with each label
  // just before its edit, then the controls outside the tab order.
  const std::vector<std::size_t> at = Positions(
      html, {"Title", "Note", "FirstLabel", "First", "SecondLabel", "Second", "Go", "Hidden"});
  for (std::size_t i = 0; i < at.size(); ++i) ASSERT_NE(at[i], std::string::npos) << i;
  // Each id must come strictly after the one before it.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << i;
}

TEST(FormPageTest, MarksTheWindowItsHeadingFocusAndLanguages) {
  const std::string html = FormPage(SmallForm(), kPage);
  EXPECT_NE(html.find("<main class=\"form\" id=\"Form1\" aria-labelledby=\"Form1-caption\">"),
            std::string::npos);
  // The first label that names no edit is the heading; the next is not.
  EXPECT_NE(html.find("<h1 class=\"label\" id=\"Title\">Заголовок</h1>"), std::string::npos);
  // Note's caption is Latin text, so it is marked English; the Cyrillic heading gets no lang
  // attribute.
  EXPECT_NE(html.find("<div class=\"label\" id=\"Note\" lang=\"en\">Note</div>"),
            std::string::npos);
  EXPECT_NE(html.find("<label class=\"label\" for=\"First\" id=\"FirstLabel\">"),
            std::string::npos);
  EXPECT_NE(html.find("id=\"Form1-caption\" lang=\"en\">Form1<"), std::string::npos);
  EXPECT_NE(html.find("id=\"Go\" lang=\"en\" data-onclick=\"GoClick\""), std::string::npos);
  // The first tab stop has the focus, a control outside the tab order is
  // left out of it, and no tab index is above 0.
  EXPECT_NE(html.find("id=\"First\" name=\"First\" value=\"1\" autofocus"), std::string::npos);
  // Since autofocus was found above, equal first and last positions mean it occurs exactly once.
  // The same check is used for tabindex="-1" below.
  EXPECT_EQ(html.find("autofocus"), html.rfind("autofocus"));
  EXPECT_NE(html.find("id=\"Hidden\" tabindex=\"-1\""), std::string::npos);
  EXPECT_EQ(html.find("tabindex=\"-1\""), html.rfind("tabindex=\"-1\""));
  // Where each control goes is the stylesheet's.
  EXPECT_EQ(html.find("style="), std::string::npos);
}

TEST(FormPageTest, AnEditKeepsItsLengthLimitAndReadOnlyFlag) {
  FormDescription form = SmallForm();
  std::string html = FormPage(form, kPage);
  // First sets no limit in SmallForm, and the page shows 32767.
  EXPECT_NE(html.find("id=\"First\" name=\"First\" value=\"1\" autofocus autocomplete=\"off\" "
                      "spellcheck=\"false\" autocapitalize=\"off\" maxlength=\"32767\">"),
            std::string::npos)
      << html;
  // With 2147483647 no maxlength is written for First, so the only one left is Second's.
  form.controls[form.IndexOf("First")].max_length = 2147483647;  // no limit
  form.controls[form.IndexOf("Second")].max_length = 7;
  form.controls[form.IndexOf("Second")].read_only = true;
  html = FormPage(form, kPage);
  EXPECT_EQ(html.find("maxlength"), html.rfind("maxlength"));
  EXPECT_NE(html.find("maxlength=\"7\" readonly>"), std::string::npos) << html;
  EXPECT_EQ(html.find("readonly"), html.rfind("readonly"));
}

TEST(FormPageTest, EnglishIsTheLatinAlphabetAlone) {
  struct Case {
    const char* text;
    bool english;
  };
  // Only Latin letters, optionally with digits and spaces, count as English. Digits alone, empty
  // text, Cyrillic, mixed text and an accented letter do not.
  for (const Case& c :
       {Case{"Run", true}, Case{"Form1", true}, Case{"Run 2", true}, Case{"123", false},
        Case{"", false}, Case{"Пуск", false}, Case{"Run Пуск", false}, Case{"Café", false}}) {
    FormDescription form = SmallForm();
    form.controls[0].text = c.text;
    const std::string html = FormPage(form, kPage);
    EXPECT_EQ(html.find("id=\"Go\" lang=\"en\"") != std::string::npos, c.english) << c.text;
  }
}

TEST(FormPageTest, TheStylesheetPlacesEachControlByItsId) {
  FormDescription form = SmallForm();
  // At 120 pixels per inch each length is 96/120 of its designed value. The form's 300 x 200
  // becomes 240 x 160, and Go's {10, 150, 75, 25} becomes 8, 120, 60 and 20.
  form.pixels_per_inch = 120;  // designed at 120 pixels per inch: 4/5 of each
  // A name starting with a digit is escaped as \32 and a space, 32 being the hex code of '2'.
  // Second's corner {100, 80} scales to 80 and 64.
  form.controls[1].name = "2nd-edit";
  form.tab_order[1] = "2nd-edit";
  // The marker sits between other rules, so the text before and after it must come through
  // unchanged.
  const std::string css = FormStyle(form, "a{}\n@FORM_STYLE@b{}");
  EXPECT_EQ(css.rfind("a{}\n:root { --form-width:240px;--form-height:160px }\n"
                      "#Form1 { width:240px;height:160px;",
                      0),
            0U)
      << css;
  EXPECT_NE(css.find("#Go { left:8px;top:120px;width:60px;height:20px }"), std::string::npos);
  // A name that is no CSS identifier as it stands is escaped.
  EXPECT_NE(css.find("#\\32 nd-edit { left:80px;top:64px;"), std::string::npos) << css;
  // A label sizes itself to its caption: only its corner is placed.
  EXPECT_NE(css.find("#Title { left:40px;top:6px;font-family:'Arial',var(--substitute-fonts);"
                     "font-size:16px }"),
            std::string::npos)
      << css;
  EXPECT_EQ(css.substr(css.size() - 3), "b{}");
}

TEST(FormPageTest, TemplatesWithoutTheirMarkersAreRefused) {
  EXPECT_THROW(FormPage(SmallForm(), "<html></html>"), std::runtime_error);
  EXPECT_THROW(FormStyle(SmallForm(), "a{}"), std::runtime_error);
  FormDescription form = SmallForm();
  // Zero pixels per inch is refused with FormError instead of producing a stylesheet.
  form.pixels_per_inch = 0;
  EXPECT_THROW(FormStyle(form, "@FORM_STYLE@"), FormError);
}

}  // namespace
}  // namespace newton
