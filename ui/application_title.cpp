#include "ui/application_title.h"

namespace newton {

namespace {

// The length in UTF-16 units of the first character: one outside the Basic
// Multilingual Plane takes two.
qsizetype FirstCharacterLength(const QString& text) {
  return text.size() > 1 && text.front().isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

}  // namespace

QString ApplicationTitle(const QString& executable_path) {
  QString name = executable_path.mid(executable_path.lastIndexOf(u'/') + 1);
  if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  const qsizetype first = FirstCharacterLength(name);
  return name.left(first) + name.mid(first).toLower();
}

QString WindowClassName(const QString& title) {
  if (title.isEmpty()) return title;
  const qsizetype first = FirstCharacterLength(title);
  return title.left(first).toUpper() + title.mid(first);
}

}  // namespace newton
