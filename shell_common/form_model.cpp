/*
 * Applies the rules every window shares to a read-only FormDescription: finding controls by name,
 * scaling designed sizes to a screen, choosing labels, focus and creation order, and binding
 * buttons to handlers. Lookups by name go through IndexOf, which throws FormError for an unknown
 * name, so Control and CreationOrder throw rather than index past the end. No function keeps
 * state, so calls may come in any order.
 */
#include "shell_common/form_model.h"

#include <set>

namespace newton {

const ControlDescription& FormDescription::Control(std::string_view control_name) const {
  return controls[IndexOf(control_name)];
}

std::size_t FormDescription::IndexOf(std::string_view control_name) const {
  // A linear scan that returns the first match, so if two controls share a name the later one is
  // never found.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name == control_name) return i;
  }
  throw FormError("the form " + name + " has no control " + std::string(control_name));
}

int FormDescription::DesignedPixelsPerInch() const {
  // A zero resolution would be a divisor of zero in ScaledPixels.
  if (pixels_per_inch <= 0) throw FormError("the form " + name + " has no resolution");
  return pixels_per_inch;
}

std::optional<std::size_t> FormDescription::TabPosition(std::string_view control_name) const {
  for (std::size_t i = 0; i < tab_order.size(); ++i) {
    if (tab_order[i] == control_name) return i;
  }
  return std::nullopt;
}

int ScaledPixels(int designed, int designed_pixels_per_inch, int pixels_per_inch) {
  // Multiplying in long long keeps designed times resolution from overflowing int before the
  // division.
  const long long product = static_cast<long long>(designed) * pixels_per_inch;
  const long long half = designed_pixels_per_inch / 2;
  // Adding or subtracting half the divisor before truncating rounds halves away from zero: 7 px
  // designed at 96 shown at 144 gives (1008 + 48) / 96 = 11, and -7 gives -11.
  return static_cast<int>(product >= 0 ? (product + half) / designed_pixels_per_inch
                                       : (product - half) / designed_pixels_per_inch);
}

int FontPixelHeight(const DesignedFont& font, int pixels_per_inch) {
  constexpr int kPointsPerInch = 72;
  // For example, 11 points at 96 ppi give (1056 + 36) / 72 = 15 pixels.
  return ScaledPixels(font.point_size, kPointsPerInch, pixels_per_inch);
}

SystemColor FormColor(const FormDescription& form) {
  // The one system colour the program's form uses.
  if (form.color == "clBtnFace") return SystemColor::kButtonFace;
  // Any other name, an empty one included, is refused rather than mapped to a default.
  throw FormError("the form " + form.name + "'s property Color names the colour '" + form.color +
                  "', which is not known");
}

const ControlDescription* NamingLabel(const FormDescription& form, const ControlDescription& edit) {
  if (edit.kind != ControlKind::kEdit) return nullptr;
  for (const ControlDescription& control : form.controls) {
    // The first label in file order whose buddy matches wins.
    if (control.kind == ControlKind::kLabel && control.buddy == edit.name) return &control;
  }
  return nullptr;
}

Focus ControlFocus(const FormDescription& form, const ControlDescription& control) {
  // A label never takes focus, even when tab_order lists it.
  if (control.kind == ControlKind::kLabel) return Focus::kNone;
  return form.TabPosition(control.name) ? Focus::kTabAndClick : Focus::kClick;
}

std::vector<std::size_t> CreationOrder(const FormDescription& form) {
  std::vector<std::size_t> order;
  std::set<std::size_t> placed;
  // An index is appended only the first time it is offered, so later passes can offer every index
  // again without duplicates.
  const auto place = [&](std::size_t index) {
    if (placed.insert(index).second) order.push_back(index);
  };
  // The labels that name no edit, the window's headings, come first, so
  // that a screen reader meets the heading before the fields.
  std::set<std::size_t> naming;
  // Collects the labels that name an edit, so the first pass leaves them to be placed beside their
  // edits.
  for (const ControlDescription& control : form.controls) {
    if (const ControlDescription* label = NamingLabel(form, control)) {
      naming.insert(form.IndexOf(label->name));
    }
  }
  // With controls [Edit1, Button1, Label1 (buddy Edit1), Label2] and tab_order [Button1, Edit1],
  // the order is [3, 1, 2, 0].
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (form.controls[i].kind == ControlKind::kLabel && !naming.contains(i)) place(i);
  }
  for (const std::string& name : form.tab_order) {
    const std::size_t index = form.IndexOf(name);
    if (const ControlDescription* label = NamingLabel(form, form.controls[index])) {
      place(form.IndexOf(label->name));
    }
    place(index);
  }
  // Places what is still left in file order, such as an edit missing from tab_order and its label.
  for (std::size_t i = 0; i < form.controls.size(); ++i) place(i);
  return order;
}

std::map<std::string, Handler> BindClickHandlers(const FormDescription& form,
                                                 const std::map<std::string, Handler>& handlers) {
  // Each handler name is crossed off once a button uses it; one handler may serve several buttons.
  std::set<std::string> unbound;
  for (const auto& [name, handler] : handlers) unbound.insert(name);
  std::map<std::string, Handler> bound;
  for (const ControlDescription& control : form.controls) {
    if (control.on_click.empty()) continue;
    const auto found = handlers.find(control.on_click);
    if (found == handlers.end()) {
      throw FormError("the form's button " + control.name + " names the handler " +
                      control.on_click + ", which " + form.class_name + " does not have");
    }
    unbound.erase(control.on_click);
    // Keyed by button name; emplace keeps the first entry when two controls share a name.
    bound.emplace(control.name, found->second);
  }
  if (!unbound.empty()) {
    // Only the first unbound name in sorted order is reported.
    throw FormError("no button of the form " + form.name + " is bound to its handler " +
                    *unbound.begin());
  }
  return bound;
}

}  // namespace newton
