/*
 * DrawBoundary gives the edit an event-filter object that the edit owns. The filter catches each
 * paint event, re-sends it so the style paints the edit, then strokes a rectangle over it.
 * BoundaryColor converts Qt colours to Rgb for ReachingContrast and back.
 */
#include "ui/field_boundary.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "shell_common/contrast.h"

namespace newton {
namespace {

Rgb ToRgb(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
          static_cast<std::uint8_t>(rgb.blue())};
}

// Paints the edit as its style does, then the boundary over it.
class BoundaryPainter final : public QObject {
 public:
  explicit BoundaryPainter(QLineEdit& edit) : QObject(&edit), edit_(edit) {
    edit.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // painting_ stops re-entry: the re-sent event passes through this same filter, which would
    // otherwise recurse without end.
    if (watched != &edit_ || event->type() != QEvent::Paint || painting_) return false;
    painting_ = true;
    QCoreApplication::sendEvent(&edit_, event);
    painting_ = false;
    QPainter painter(&edit_);
    QPen pen(BoundaryColor(edit_.palette().color(QPalette::Dark),
                           edit_.window()->palette().color(QPalette::Window)));
    pen.setWidth(1);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen on pixel centres: for a 100 x 20 edit it
    // strokes columns 0 and 99 exactly, unblurred.
    painter.drawRect(QRectF(edit_.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // True keeps Qt from delivering the already-painted event again.
    return true;
  }

 private:
  QLineEdit& edit_;
  bool painting_ = false;
};

}  // namespace

QColor BoundaryColor(const QColor& preferred, const QColor& form) {
  const Rgb boundary = ReachingContrast(ToRgb(preferred), ToRgb(form), kBoundaryContrast);
  return {boundary.red, boundary.green, boundary.blue};
}

void DrawBoundary(QLineEdit& edit) { new BoundaryPainter(edit); }

}  // namespace newton
