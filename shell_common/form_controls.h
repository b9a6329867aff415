#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "core/run_command.h"
#include "shell_common/form_model.h"

namespace newton {

// What a window's class does with its controls, the members of the form's
// generated CLASSControls (shell_common/main_window_form.h): one member per
// control, named as the control is, so that a control the class names and
// the form lacks does not compile.

// Calls bind(member, control) for each member of `controls` with the
// form's control of its name. Throws FormError, binding nothing, when
// `form` (which need not be the one the class was generated from) lacks a
// member's control or has it of another kind, or has a control that is no
// member.
template <typename Controls, typename Bind>
void BindControls(Controls& controls, const FormDescription& form, Bind bind) {
  std::set<std::string_view> names;
  controls.ForEachControl([&](std::string_view name, ControlKind kind, auto& /*member*/) {
    const auto found = std::ranges::find(form.controls, name, &ControlDescription::name);
    if (found == form.controls.end() || found->kind != kind) {
      throw FormError("the form " + form.name + " lacks the control " + std::string(name));
    }
    names.insert(name);
  });
  for (const ControlDescription& control : form.controls) {
    if (!names.contains(control.name)) {
      throw FormError("the form's control " + control.name + " is not a control of " +
                      form.class_name);
    }
  }
  controls.ForEachControl([&](std::string_view name, ControlKind /*kind*/, auto& member) {
    bind(member, form.Control(name));
  });
}

// The Run command's view of a window's four edits: the members Edit1 to
// Edit4 of its controls (the form's generated CLASSControls), which Field
// names. `Text` is the window's access to an edit: Text::Get(edit) returns
// its whole text as UTF-8, Text::Set(edit, text) replaces it.
template <typename Controls, typename Text>
class FormFields final : public FieldAccess {
 public:
  explicit FormFields(Controls& controls) : controls_(controls) {}

  [[nodiscard]] std::string GetText(Field field) const override { return Text::Get(Edit(field)); }
  void SetText(Field field, std::string_view text) override { Text::Set(Edit(field), text); }

 private:
  [[nodiscard]] auto& Edit(Field field) const {
    switch (field) {
      case Field::Edit1:
        return controls_.Edit1;
      case Field::Edit2:
        return controls_.Edit2;
      case Field::Edit3:
        return controls_.Edit3;
      case Field::Edit4:
        break;
    }
    return controls_.Edit4;
  }

  Controls& controls_;
};

}  // namespace newton
