#include "ui/designed_form.h"

#include <QFont>
#include <QList>
#include <QPalette>
#include <QVariant>
#include <QtMath>
#include <string>

#include "ui/click_bindings.h"

namespace newton {
namespace {

// Points are 1/72 inch.
constexpr qreal kPointsPerInch = 72.0;

std::string Describe(const QWidget& form, const char* property) {
  return "the form " + form.objectName().toStdString() + "'s property " + property;
}

}  // namespace

int DesignedPixelHeight(qreal point_size, int pixels_per_inch) {
  return qRound(point_size * pixels_per_inch / kPointsPerInch);
}

void ApplyDesignedFonts(QWidget& form) {
  bool valid = false;
  const int pixels_per_inch = form.property(kPixelsPerInchProperty).toInt(&valid);
  if (!valid || pixels_per_inch <= 0) {
    throw FormError(Describe(form, kPixelsPerInchProperty) +
                    " must give the resolution the form was designed at");
  }
  QList<QWidget*> widgets = form.findChildren<QWidget*>();
  widgets.prepend(&form);
  // Parents come before their children, so a control that merely inherits
  // its parent's font inherits the converted one and keeps inheriting.
  for (QWidget* widget : widgets) {
    if (!widget->testAttribute(Qt::WA_SetFont)) continue;
    QFont font = widget->font();
    if (font.pointSizeF() <= 0) continue;  // already given in pixels
    font.setPixelSize(DesignedPixelHeight(font.pointSizeF(), pixels_per_inch));
    widget->setFont(font);
  }
}

void ApplyFormColor(QWidget& form) {
  const QString name = form.property(kColorProperty).toString();
  // The one system colour the program's form uses.
  if (name != u"clBtnFace") {
    throw FormError(Describe(form, kColorProperty) + " names the colour '" + name.toStdString() +
                    "', which is not known");
  }
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  form.setPalette(palette);
  form.setAutoFillBackground(true);
}

}  // namespace newton
