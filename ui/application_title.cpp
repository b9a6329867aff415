#include "ui/application_title.h"

#include <string>
#include <string_view>

#include "shell_common/application_title.h"

namespace newton {

namespace {

// The length in UTF-16 units of the first character: one outside the Basic
// Multilingual Plane takes two.
qsizetype FirstCharacterLength(const QString& text) {
  return text.size() > 1 && text.front().isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

}  // namespace

QString ApplicationTitle(const QString& executable_path) {
  const QByteArray path = executable_path.toUtf8();
  const std::string title = ApplicationTitle(std::string_view(path.constData(), path.size()));
  return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString WindowClassName(const QString& title) {
  if (title.isEmpty()) return title;
  const qsizetype first = FirstCharacterLength(title);
  return title.left(first).toUpper() + title.mid(first);
}

}  // namespace newton
