#pragma once

#include <QLineEdit>
#include <QString>

namespace newton {

// The part of a pasted text that a single-line edit keeps: the text up to
// its first line break (see PastedText). Characters before the break are
// kept exactly, unpaired surrogates included.
QString PastedLine(const QString& text);

// Makes `edit` keep only PastedLine of what is pasted into it, however the
// paste is made: the paste keys (Ctrl+V, Shift+Insert, and Ctrl+Shift+Insert
// for the selection where the system has one), Paste in the edit's context
// menu, and the middle button's paste of the selection. Typed text, text
// the program sets and a text dragged and dropped onto the edit are not
// touched. The edit owns what this installs.
void KeepFirstLineOfPastes(QLineEdit& edit);

}  // namespace newton
