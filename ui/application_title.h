#pragma once

#include <QString>

namespace newton {

// The application's title, from the path of its executable, by the rule all
// three windows share (shell_common/application_title.h). It captions the error
// boxes and names the application to the window system.
QString ApplicationTitle(const QString& executable_path);

// The class of the application's windows in the X11 class hint: the title
// with its first character in upper case, as window classes are written
// ("Newton" for "newton"); the instance part stays the executable's name.
QString WindowClassName(const QString& title);

}  // namespace newton
