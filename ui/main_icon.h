#pragma once

#include <QIcon>

namespace newton {

// MAINICON, the application's and its window's icon: one 32 x 32 image in
// 16 colours, drawn for the program (resources/mainicon.xpm).
QIcon MainIcon();

}  // namespace newton
