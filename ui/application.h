#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <functional>

#include "core/decimal_separator.h"

namespace newton {

// The application object: names the application after its executable, gives
// it its icon, keeps the decimal separator in step with the user's locale,
// and is the one place where an error that leaves an event handler is shown.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  // The program reads no command-line arguments: Qt is given only the
  // program's own name, argv[0], so that none of its options (-platform,
  // -qwindowtitle, -stylesheet, ...) changes the program. The environment
  // variables that choose Qt's platform layer still do.
  TApplication(int argc, char** argv);

  // The title of the error boxes and the name the window system knows.
  [[nodiscard]] const QString& Title() const;

  // The decimal separator of the user's locale, read at start-up and again
  // whenever the locale changes.
  [[nodiscard]] const DecimalSeparator& Separator() const;

  // Where Separator() is read from: a function giving the locale's decimal
  // separator as text, by default SystemLocaleSeparator, the C library's
  // LC_NUMERIC (NumericLocaleSeparator). Tests put their own
  // here to see the separator read again when the locale changes; it is
  // first read at the next change.
  using LocaleSeparator = std::function<QString()>;
  void SetLocaleSeparator(LocaleSeparator locale_separator);
  [[nodiscard]] static QString SystemLocaleSeparator();

  // Runs an event handler. An error that leaves it is shown (see
  // ShowException) and the event loop then goes on, every field as it was.
  // Every handler is run through here: an exception must never reach Qt's
  // event loop.
  void HandleEvent(const std::function<void()>& handler);

  // Shows an error's message, with a full stop where it lacks one, in a box
  // captioned with the title; returns when the user has dismissed it.
  void ShowException(const std::string& message);

  // What shows an error: by default the modal ErrorBox. Tests put their own
  // here to see the title and text a box would show.
  using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;
  void SetErrorPresenter(ErrorPresenter presenter);

 protected:
  bool event(QEvent* event) override;

 private:
  // What Qt is given of the command line. Qt keeps a reference to both for
  // the application's lifetime; there is one application in a process.
  struct OwnName {
    int argc = 0;
    char* argv[2] = {nullptr, nullptr};
  };
  static OwnName& OwnNameOnly(int argc, char** argv);
  explicit TApplication(OwnName& arguments);

  void LoadQtTranslations();
  void ReadDecimalSeparator();

  QString title_;
  QTranslator qt_translator_;
  LocaleSeparator locale_separator_;
  DecimalSeparator separator_;
  ErrorPresenter presenter_;
};

}  // namespace newton
