#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include "shell_common/window_placement.h"

namespace newton {

// Converts the frame to the shared PlacedOnWorkArea rule's rectangles and back, on the screen
// under its top-left corner, else the primary one.
QPoint PlacedOnScreen(const QRect& frame) {
  const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // With no screen at all, the designed place stands unchanged.
  if (screen == nullptr) return frame.topLeft();
  const QRect area = screen->availableGeometry();
  const ScreenRect placed = PlacedOnWorkArea({frame.x(), frame.y(), frame.width(), frame.height()},
                                             {area.x(), area.y(), area.width(), area.height()});
  return {placed.left, placed.top};
}

}  // namespace newton
