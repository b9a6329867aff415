/*
 * Checks the form model against the main window's generated description: click binding, point and
 * pixel scaling, colour and resolution rules, lookup, label naming, focus and creation order. Each
 * test edits its own fresh MainWindowForm() copy, so no test sees another's changes. Broken
 * descriptions or bindings are expected to throw FormError.
 */
#include "shell_common/form_model.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell_common/main_window_form.h"

namespace newton {
namespace {

TEST(GeneratedFormTest, TheLabelOfParameterAEndsInTheCyrillicLetter) {
  // The caption is compared as bytes: from byte 17 on it must hold exactly these two, so the whole
  // caption is 19 bytes long.
  EXPECT_EQ(MainWindowForm().Control("Label2").text.substr(17), "\xd0\x90");
}

TEST(ClickBindingTest, BindsEachButtonToTheHandlerItNames) {
  int run = 0;
  int close = 0;
  // The result maps button names to the callables chosen through each button's OnClick handler
  // name; the counters show which callable each button received.
  const auto bound = BindClickHandlers(
      MainWindowForm(), {{"Button1Click", [&] { ++run; }}, {"Button2Click", [&] { ++close; }}});
  ASSERT_EQ(bound.size(), 2U);
  bound.at("Button1")();
  EXPECT_EQ(run, 1);
  EXPECT_EQ(close, 0);
  bound.at("Button2")();
  EXPECT_EQ(close, 1);
}

struct BindingCase {
  const char* name;
  std::string named;  // what Button1's OnClick says
  std::vector<std::string> handlers;
};

class BadBindingTest : public testing::TestWithParam<BindingCase> {};

TEST_P(BadBindingTest, FailsLoudly) {
  // Only Button1's OnClick is rewritten, on a copy of the form; the handler map holds just the
  // case's names.
  FormDescription form = MainWindowForm();
  for (ControlDescription& control : form.controls) {
    if (control.name == "Button1") control.on_click = GetParam().named;
  }
  std::map<std::string, Handler> handlers;
  for (const std::string& name : GetParam().handlers) handlers.emplace(name, [] {});
  EXPECT_THROW(BindClickHandlers(form, handlers), FormError);
}

// The cases: a name with no handler, a name differing only in case, a handler no button names, and
// a button naming a handler absent from the map.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BadBindingTest,
    testing::Values(
        BindingCase{"HandlerTheClassLacks", "Button3Click", {"Button1Click", "Button2Click"}},
        BindingCase{"MisspeltHandler", "button1click", {"Button1Click", "Button2Click"}},
        BindingCase{"HandlerBoundToNoButton", "", {"Button1Click", "Button2Click"}},
        BindingCase{"ButtonNamesAMissingHandler", "Button1Click", {"Button2Click"}}),
    [](const testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

struct PixelCase {
  const char* name;
  int points;
  int pixels_per_inch;
  int pixels;
};

class FontPixelHeightTest : public testing::TestWithParam<PixelCase> {};

TEST_P(FontPixelHeightTest, PointsBecomePixelsAtTheResolution) {
  EXPECT_EQ(FontPixelHeight({"MS Sans Serif", GetParam().points}, GetParam().pixels_per_inch),
            GetParam().pixels);
}

// Pixels are points times pixels per inch over 72, rounded to nearest: 8 points at 120 give 13.33,
// hence 13; at 192, 21.33, hence 21.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontPixelHeightTest,
    testing::Values(PixelCase{"WindowFont", 8, 96, 11},  // 10.67 rounds up
                    PixelCase{"LabelFont", 12, 96, 16}, PixelCase{"NinePoints", 9, 96, 12},
                    PixelCase{"TenPoints", 10, 96, 13},  // 13.33 rounds down
                    PixelCase{"At72PerInch", 8, 72, 8}, PixelCase{"At120PerInch", 8, 120, 13},
                    PixelCase{"At192PerInch", 8, 192, 21}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// The value is multiplied by the new resolution and divided by the old: 129 from 120 to 96 is
// 12384 / 120 = 103.2, hence 103.
TEST(ScaledPixelsTest, RoundsToTheNearestPixelHalvesAwayFromZero) {
  EXPECT_EQ(ScaledPixels(696, 96, 192), 1392);
  EXPECT_EQ(ScaledPixels(161, 96, 120), 201);          // 201.25
  EXPECT_EQ(ScaledPixels(21, 96, 144), 32);            // 31.5
  EXPECT_EQ(ScaledPixels(-21, 96, 144), -32);          // -31.5
  EXPECT_EQ(ScaledPixels(129, 120, 96), 103);          // 103.2
  EXPECT_EQ(ScaledPixels(2147483, 96, 192), 4294966);  // no overflow on the way
}

TEST(FormRulesTest, TheFormGivesItsResolutionAndColour) {
  FormDescription form = MainWindowForm();
  EXPECT_EQ(form.DesignedPixelsPerInch(), 96);
  EXPECT_EQ(FormColor(form), SystemColor::kButtonFace);
  // An empty name, another colour's name and a wrongly cased one are all rejected.
  for (const char* color : {"", "clWindow", "clbtnface"}) {
    form.color = color;
    EXPECT_THROW(FormColor(form), FormError) << color;
  }
  for (const int pixels_per_inch : {0, -96}) {
    form.pixels_per_inch = pixels_per_inch;
    // The cast discards the result; only the throw for a zero or negative resolution is checked.
    EXPECT_THROW(static_cast<void>(form.DesignedPixelsPerInch()), FormError);
  }
}

TEST(FormRulesTest, FindsAControlByName) {
  const FormDescription form = MainWindowForm();
  EXPECT_EQ(form.IndexOf("Label1"), 0U);
  EXPECT_EQ(form.Control("Edit4").name, "Edit4");
  EXPECT_THROW(static_cast<void>(form.Control("Edit5")), FormError);
  EXPECT_THROW(static_cast<void>(form.IndexOf("edit1")), FormError);
  // TabPosition is the index in the tab order, and empty for a control the order leaves out.
  EXPECT_EQ(form.TabPosition("Edit1"), 0U);
  EXPECT_EQ(form.TabPosition("Button2"), 5U);
  EXPECT_EQ(form.TabPosition("Label1"), std::nullopt);
}

TEST(FormRulesTest, EachEditIsNamedByTheLabelWhoseBuddyItIs) {
  FormDescription form = MainWindowForm();
  const std::map<std::string, std::string> expected = {
      {"Edit1", "Label2"}, {"Edit2", "Label3"}, {"Edit3", "Label4"}, {"Edit4", "Label5"}};
  for (const ControlDescription& control : form.controls) {
    const ControlDescription* label = NamingLabel(form, control);
    const auto found = expected.find(control.name);
    if (found == expected.end()) {
      EXPECT_EQ(label, nullptr) << control.name;
    } else {
      ASSERT_NE(label, nullptr) << control.name;
      EXPECT_EQ(label->name, found->second);
    }
  }
  // The buddy names the edit, not the caption: a label of the same caption
  // names none, and a buddy that is no edit is no label of one.
  form.controls[form.IndexOf("Label1")].text = form.Control("Label2").text;
  // After Label1 takes Label2's caption, Edit1 is still named by Label2, the label whose buddy it
  // is.
  EXPECT_EQ(NamingLabel(form, form.Control("Edit1"))->name, "Label2");
  form.controls[form.IndexOf("Label2")].buddy = "Label1";
  // Once Label2's buddy is a label, Edit1 has no naming label and Label1 is named by none.
  EXPECT_EQ(NamingLabel(form, form.Control("Edit1")), nullptr);
  EXPECT_EQ(NamingLabel(form, form.Control("Label1")), nullptr);
}

TEST(FormRulesTest, TabReachesTheTabStopsAClickAnyOtherControlButALabel) {
  FormDescription form = MainWindowForm();
  // The tab order is cut to two controls, so Edit1 and Button2 drop to click-only focus.
  form.tab_order = {"Edit2", "Button1"};
  const std::map<std::string, Focus> expected = {
      {"Label1", Focus::kNone},       {"Label2", Focus::kNone},         {"Edit1", Focus::kClick},
      {"Edit2", Focus::kTabAndClick}, {"Button1", Focus::kTabAndClick}, {"Button2", Focus::kClick}};
  for (const auto& [name, focus] : expected) {
    EXPECT_EQ(ControlFocus(form, form.Control(name)), focus) << name;
  }
}

TEST(FormRulesTest, ControlsAreCreatedHeadingFirstThenInTabOrderEachAfterItsLabel) {
  std::vector<std::string> names;
  const FormDescription form = MainWindowForm();
  for (const std::size_t index : CreationOrder(form)) names.push_back(form.controls[index].name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Label1", "Label2", "Edit1", "Label3", "Edit2", "Label4",
                                      "Edit3", "Label5", "Edit4", "Button1", "Button2"}));
}

}  // namespace
}  // namespace newton
