/*
 * Wires a built form's buttons to their handlers. BindClickHandlers decides which control name
 * gets which handler, and the widget is looked up by that name.
 */
#include "ui/click_bindings.h"

#include <QAbstractButton>

namespace newton {

void ConnectClickHandlers(const FormDescription& form,
                          const std::map<std::string, QWidget*>& controls,
                          const std::map<std::string, Handler>& handlers,
                          const HandlerGuard& guard) {
  for (const auto& [name, handler] : BindClickHandlers(form, handlers)) {
    const auto found = controls.find(name);
    auto* button =
        found != controls.end() ? qobject_cast<QAbstractButton*>(found->second) : nullptr;
    if (button == nullptr) throw FormError("the form " + form.name + " has no button " + name);
    // The lambda holds its own copies of guard and handler. The button as context disconnects the
    // lambda when the button is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [guard, handler = handler] { guard(handler); });
  }
}

}  // namespace newton
