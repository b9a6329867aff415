#include "shell_common/form_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace newton {

// Written at build time by form_generator from ui/main_window.ui.
FormDescription GeneratedMainWindowForm();

namespace {

TEST(GeneratedFormTest, TheLabelOfParameterAEndsInTheCyrillicLetter) {
  EXPECT_EQ(GeneratedMainWindowForm().Control("Label2").text.substr(17), "\xd0\x90");
}

TEST(ClickBindingTest, BindsEachButtonToTheHandlerItNames) {
  int run = 0;
  int close = 0;
  const auto bound =
      BindClickHandlers(GeneratedMainWindowForm(),
                        {{"Button1Click", [&] { ++run; }}, {"Button2Click", [&] { ++close; }}});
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
  FormDescription form = GeneratedMainWindowForm();
  for (ControlDescription& control : form.controls) {
    if (control.name == "Button1") control.on_click = GetParam().named;
  }
  std::map<std::string, Handler> handlers;
  for (const std::string& name : GetParam().handlers) handlers.emplace(name, [] {});
  EXPECT_THROW(BindClickHandlers(form, handlers), FormError);
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, BadBindingTest,
    testing::Values(
        BindingCase{"HandlerTheClassLacks", "Button3Click", {"Button1Click", "Button2Click"}},
        BindingCase{"MisspeltHandler", "button1click", {"Button1Click", "Button2Click"}},
        BindingCase{"HandlerBoundToNoButton", "", {"Button1Click", "Button2Click"}},
        BindingCase{"ButtonNamesAMissingHandler", "Button1Click", {"Button2Click"}}),
    [](const testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
