/*
 * Maps a form description onto Qt widgets. BuildDesignedForm names and captions the window and
 * sets its font and background. It then creates each control as a child through CreateControl, in
 * CreationOrder, before three more passes: labels are sized to their captions, each named control
 * gets its label as buddy, and the tab order is chained. Fonts are set in pixels at the form's
 * designed resolution through DesignedFontAt.
 */
#include "ui/designed_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <cstddef>

namespace newton {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// SystemColor::kButtonFace is the only value listed; the return after the switch gives Button for
// any other value.
QPalette::ColorRole Role(SystemColor color) {
  switch (color) {
    case SystemColor::kButtonFace:
      return QPalette::Button;
  }
  return QPalette::Button;
}

// Each widget is created as a child of the window, which then owns and deletes it.
QWidget* CreateControl(QWidget& window, const ControlDescription& control) {
  const QString text = FromUtf8(control.text);
  switch (control.kind) {
    case ControlKind::kLabel: {
      auto* label = new QLabel(&window);
      // Every caption is plain text (form_model.h): never markup, no
      // mnemonic.
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      return label;
    }
    case ControlKind::kEdit: {
      auto* edit = new QLineEdit(&window);
      edit->setMaxLength(control.max_length);
      edit->setReadOnly(control.read_only);
      edit->setText(text);
      return edit;
    }
    case ControlKind::kButton:
      // A button outside a dialog is no default button, nor becomes one
      // with the keyboard, as no button of the form is (form_model.h).
      return new QPushButton(text, &window);
  }
  return nullptr;
}

}  // namespace

QFont DesignedFontAt(const DesignedFont& font, int pixels_per_inch) {
  QFont designed(FromUtf8(font.family));
  designed.setPixelSize(FontPixelHeight(font, pixels_per_inch));
  return designed;
}

void ApplyFormColor(QWidget& window, SystemColor color) {
  QPalette palette = window.palette();
  // The named role's colour is copied into the Window role. autoFillBackground has the widget
  // paint that background itself rather than leave it to whatever lies behind.
  palette.setColor(QPalette::Window, palette.color(Role(color)));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
}

std::map<std::string, QWidget*> BuildDesignedForm(QWidget& window, const FormDescription& form) {
  const int pixels_per_inch = form.DesignedPixelsPerInch();
  window.setObjectName(FromUtf8(form.name));
  window.setWindowTitle(FromUtf8(form.caption));
  window.setFont(DesignedFontAt(form.font, pixels_per_inch));
  ApplyFormColor(window, FormColor(form));
  std::map<std::string, QWidget*> controls;
  // Qt stacks sibling widgets in creation order, so a control created later is drawn over an
  // earlier one that overlaps it.
  for (const std::size_t index : CreationOrder(form)) {
    const ControlDescription& control = form.controls[index];
    QWidget* widget = CreateControl(window, control);
    widget->setObjectName(FromUtf8(control.name));
    widget->setGeometry(control.geometry.left, control.geometry.top, control.geometry.width,
                        control.geometry.height);
    // A control without a font of its own keeps inheriting the window's.
    if (control.font) widget->setFont(DesignedFontAt(*control.font, pixels_per_inch));
    if (!control.accessible_name.empty())
      widget->setAccessibleName(FromUtf8(control.accessible_name));
    switch (ControlFocus(form, control)) {
      case Focus::kNone:
        widget->setFocusPolicy(Qt::NoFocus);
        break;
      case Focus::kClick:
        widget->setFocusPolicy(Qt::ClickFocus);
        break;
      case Focus::kTabAndClick:
        widget->setFocusPolicy(Qt::StrongFocus);
        break;
    }
    controls.emplace(control.name, widget);
  }
  // Labels are sized only once every control exists and has its font, so adjustSize measures with
  // the font each label finally uses.
  for (const ControlDescription& control : form.controls) {
    auto* label = qobject_cast<QLabel*>(controls.at(control.name));
    if (label == nullptr) continue;
    // Labels size themselves to their caption, growing from their designed
    // top-left corner, so that a substituted font is never clipped.
    label->adjustSize();
  }
  // Buddies are set in a separate pass because a label may be created before or after the control
  // it names.
  for (const ControlDescription& control : form.controls) {
    if (const ControlDescription* label = NamingLabel(form, control)) {
      qobject_cast<QLabel*>(controls.at(label->name))->setBuddy(controls.at(control.name));
    }
  }
  // Consecutive names are chained: [a, b, c] sets a before b, then b before c. A list of zero or
  // one name sets nothing. controls.at throws for a name that has no control.
  for (std::size_t i = 1; i < form.tab_order.size(); ++i) {
    QWidget::setTabOrder(controls.at(form.tab_order[i - 1]), controls.at(form.tab_order[i]));
  }
  window.resize(form.geometry.width, form.geometry.height);
  window.move(form.geometry.left, form.geometry.top);
  return controls;
}

}  // namespace newton
