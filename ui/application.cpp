#include "ui/application.h"

#include <QAccessible>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "shell_common/error_text.h"
#include "ui/accessible_roles.h"
#include "ui/application_title.h"
#include "ui/error_box.h"
#include "ui/main_icon.h"
#include "ui/numeric_locale.h"

namespace newton {

TApplication::OwnName& TApplication::OwnNameOnly(int argc, char** argv) {
  static OwnName arguments;
  const bool named = argc > 0 && argv != nullptr && argv[0] != nullptr;
  arguments.argc = named ? 1 : 0;
  arguments.argv[0] = named ? argv[0] : nullptr;
  return arguments;
}

TApplication::TApplication(int argc, char** argv) : TApplication(OwnNameOnly(argc, argv)) {}

TApplication::TApplication(OwnName& arguments)
    : QApplication(arguments.argc, arguments.argv),
      title_(ApplicationTitle(applicationFilePath())),
      locale_separator_(&SystemLocaleSeparator),
      presenter_(&ShowErrorBox) {
  // Qt names the X11 window class after the application name and the
  // Wayland app id after the desktop file name, which is the id of the
  // installed desktop entry, so that launchers and task bars find the entry.
  // No display name is set: Qt would append it to every window caption.
  setApplicationName(WindowClassName(title_));
  setDesktopFileName(QStringLiteral(NEWTON_APP_ID));
  setWindowIcon(MainIcon());
  QAccessible::installFactory(&AccessibleInterface);
  LoadQtTranslations();
  ReadDecimalSeparator();
}

void TApplication::LoadQtTranslations() {
  // Qt's own texts, such as an edit's context menu, in the user's language
  // as every Qt program shows them: Qt's translations, which the package
  // depends on, for the first of the user's languages that has one. The
  // window's texts are the form's and are never translated.
  if (qt_translator_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(&qt_translator_);
  }
}

const QString& TApplication::Title() const { return title_; }

const DecimalSeparator& TApplication::Separator() const { return separator_; }

void TApplication::SetLocaleSeparator(LocaleSeparator locale_separator) {
  locale_separator_ = std::move(locale_separator);
}

QString TApplication::SystemLocaleSeparator() {
  const std::string separator = NumericLocaleSeparator();
  return QString::fromUtf8(separator.data(), static_cast<qsizetype>(separator.size()));
}

void TApplication::ReadDecimalSeparator() {
  const QByteArray separator = locale_separator_().toUtf8();
  separator_ =
      DecimalSeparator::FromLocale(std::string_view(separator.constData(), separator.size()));
}

void TApplication::HandleEvent(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(ErrorMessage(error));
  }
}

void TApplication::ShowException(const std::string& message) {
  const std::string text = ErrorBoxText(message);
  presenter_(title_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TApplication::SetErrorPresenter(ErrorPresenter presenter) {
  presenter_ = std::move(presenter);
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
  return QApplication::event(event);
}

}  // namespace newton
