#include "ui/click_bindings.h"

#include <QAbstractButton>
#include <set>

namespace newton {

void BindClickHandlers(QWidget& form, const std::map<QString, Handler>& handlers,
                       const HandlerGuard& guard) {
  std::set<QString> unbound;
  for (const auto& [name, handler] : handlers) unbound.insert(name);
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    const QVariant property = button->property(kOnClickProperty);
    if (!property.isValid()) continue;
    const QString name = property.toString();
    const auto found = handlers.find(name);
    if (found == handlers.end()) {
      throw FormError("the form's button " + button->objectName().toStdString() +
                      " names the handler " + name.toStdString() + ", which " +
                      form.objectName().toStdString() + " does not have");
    }
    unbound.erase(name);
    QObject::connect(button, &QAbstractButton::clicked, &form,
                     [guard, handler = found->second] { guard(handler); });
  }
  if (!unbound.empty()) {
    throw FormError("no button of the form " + form.objectName().toStdString() +
                    " is bound to its handler " + unbound.begin()->toStdString());
  }
}

}  // namespace newton
