#include "ui/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>

#include "ui/error_box.h"
#include "ui/main_window.h"

namespace newton {
namespace {

// The error box: an alert, modal while it is open, described by its text
// (without the breaks the box puts into long words).
class ErrorBoxInterface : public QAccessibleWidget {
 public:
  explicit ErrorBoxInterface(ErrorBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
  }

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) {
      return qobject_cast<const QMessageBox*>(widget())->text().remove(QChar(0x200B));
    }
    return QAccessibleWidget::text(kind);
  }
};

}  // namespace

QAccessibleInterface* AccessibleInterface(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(TForm1::staticMetaObject.className())) {
    if (auto* form = qobject_cast<TForm1*>(object)) {
      return new QAccessibleWidget(form, QAccessible::Window);
    }
  }
  if (class_name == QLatin1String(ErrorBox::staticMetaObject.className())) {
    if (auto* box = qobject_cast<ErrorBox*>(object)) return new ErrorBoxInterface(box);
  }
  return nullptr;
}

}  // namespace newton
