#pragma once

#include <QAccessibleInterface>
#include <QObject>
#include <QString>

namespace newton {

// What assistive technology is told of the window and the error box where
// Qt's defaults say less: the main window is a frame (a plain widget window
// would be a filler), and the error box is an alert that says it is modal.
// Installed by TApplication with QAccessible::installFactory.
QAccessibleInterface* AccessibleInterface(const QString& class_name, QObject* object);

}  // namespace newton
