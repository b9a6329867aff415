#include "ui/main_icon.h"

#include <QPixmap>

// The drawing as compiled-in XPM data. Qt reads XPM itself: an image file
// would have it load every image-format plugin to find the file's format,
// which costs start-up time and memory.
#include "resources/mainicon.xpm"

namespace newton {

QIcon MainIcon() { return {QPixmap(mainicon_xpm)}; }

}  // namespace newton
