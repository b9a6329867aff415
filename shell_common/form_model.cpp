#include "shell_common/form_model.h"

#include <set>

namespace newton {

const ControlDescription& FormDescription::Control(std::string_view control_name) const {
  for (const ControlDescription& control : controls) {
    if (control.name == control_name) return control;
  }
  throw FormError("the form " + name + " has no control " + std::string(control_name));
}

std::map<std::string, Handler> BindClickHandlers(const FormDescription& form,
                                                 const std::map<std::string, Handler>& handlers) {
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
    bound.emplace(control.name, found->second);
  }
  if (!unbound.empty()) {
    throw FormError("no button of the form " + form.name + " is bound to its handler " +
                    *unbound.begin());
  }
  return bound;
}

}  // namespace newton
