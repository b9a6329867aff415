/*
 * Checks the decimal separator the application takes from LC_NUMERIC: at start-up, when the Run
 * button reads and writes the fields, after a LocaleChange event with a substituted separator
 * source, and when FirstCharacterAsUtf8 validates the locale's raw bytes. initTestCase first
 * confirms that the environment produced the locale named by NEWTON_NUMERIC_LOCALE, then stores
 * NEWTON_SEPARATOR in expected_. The _data functions run after that and build their rows from
 * expected_. Tests that change the separator source restore the system source and send another
 * LocaleChange, so later tests see expected_ again.
 */
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTest>
#include <QtGlobal>
#include <clocale>
#include <memory>
#include <string>
#include <string_view>

#include "tests/ui/gui_test.h"
#include "ui/main_window.h"
#include "ui/numeric_locale.h"

// Runs under one row of the locale table (tests/ui/CMakeLists.txt): the
// environment chooses the number settings, NEWTON_NUMERIC_LOCALE names the
// LC_NUMERIC locale that must result and NEWTON_SEPARATOR its decimal
// separator, which the window must read and write.
namespace newton {

class LocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A locale that is not installed would leave "C", whose point would
    // pass a row that expects one.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale with a null name only queries the current locale; a null result is compared as an
    // empty name.
    QCOMPARE(QString::fromUtf8(numeric != nullptr ? numeric : ""),
             qEnvironmentVariable("NEWTON_NUMERIC_LOCALE"));
    expected_ = qEnvironmentVariable("NEWTON_SEPARATOR");
    // An empty value would let the fields tests below pass with no separator at all.
    QVERIFY(!expected_.isEmpty());
  }

  void cleanup() { watchdog_.VerifyNoneUnexpected(); }

  void StartUpReadsTheSeparator() { QCOMPARE(Separator(), expected_); }

  void FieldsReadAndWriteTheSeparator_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("error");
    // other is whichever of point and comma the locale does not use.
    const QString other = expected_ == u"."_qs ? u","_qs : u"."_qs;
    // With Edit1 "2" and Edit4 "2<sep>0", one press writes "1<sep>90099559420391" to Edit4 and no
    // error is shown.
    QTest::newRow("the separator is read")
        << u"2"_qs + expected_ + u"0"_qs << u"1"_qs + expected_ + u"90099559420391"_qs << QString();
    // A refused entry leaves Edit4 unchanged, and the message quotes the text as typed and ends
    // with a period.
    QTest::newRow("another is refused")
        << u"2"_qs + other + u"0"_qs << u"2"_qs + other + u"0"_qs
        << u"'2"_qs + other + u"0' is not a valid floating point value."_qs;
    QTest::newRow("the Arabic separator is refused")
        << u"2\u066B0"_qs << u"2\u066B0"_qs
        << u"'2\u066B0' is not a valid floating point value."_qs;
  }
  void FieldsReadAndWriteTheSeparator() {
    QFETCH(QString, root);
    QFETCH(QString, next);
    QFETCH(QString, error);
    QString shown;
    // The presenter is replaced so that an error lands in shown instead of opening a modal box.
    testing::Application().SetErrorPresenter(
        [&](const QString&, const QString& text) { shown = text; });
    TForm1 form(testing::Application());
    form.Edit1->setText(u"2"_qs);
    form.Edit4->setText(root);
    form.Button1->click();
    QCOMPARE(form.Edit4->text(), next);
    QCOMPARE(shown, error);
    // Edit3 is checked only on success, for a value starting "0<sep>00904".
    if (error.isEmpty()) QVERIFY(form.Edit3->text().startsWith(u"0"_qs + expected_ + u"00904"_qs));
  }

  // The separator is read again, from the locale, whenever the application
  // is told that the locale has changed, and the Run command then reads and
  // writes with the new one.
  void ALocaleChangeReadsTheSeparatorAgain_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("next");
    QTest::newRow("point") << u"."_qs << u"."_qs << u"2.0"_qs << u"1.90099559420391"_qs;
    QTest::newRow("comma") << u","_qs << u","_qs << u"2,0"_qs << u"1,90099559420391"_qs;
    QTest::newRow("Arabic separator")
        << u"\u066B"_qs << u"\u066B"_qs << u"2\u066B0"_qs << u"1\u066B90099559420391"_qs;
    // Only the first character of the locale's text is used; an empty text or a digit falls back
    // to a point.
    QTest::newRow("only its first character")
        << u"::"_qs << u":"_qs << u"2:0"_qs << u"1:90099559420391"_qs;
    QTest::newRow("empty is a point")
        << QString() << u"."_qs << u"2.0"_qs << u"1.90099559420391"_qs;
    QTest::newRow("a digit is a point")
        << u"5"_qs << u"."_qs << u"2.0"_qs << u"1.90099559420391"_qs;
  }
  void ALocaleChangeReadsTheSeparatorAgain() {
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(QString, root);
    QFETCH(QString, next);
    TApplication& application = testing::Application();
    // Replacing the source alone changes nothing; Separator keeps expected_ until a LocaleChange
    // event arrives.
    application.SetLocaleSeparator([locale] { return locale; });
    QCOMPARE(Separator(), expected_);
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers the event synchronously, so the next line already sees the new separator.
    QCoreApplication::sendEvent(&application, &change);
    QCOMPARE(Separator(), separator);
    QString shown;
    application.SetErrorPresenter([&](const QString&, const QString& text) { shown = text; });
    TForm1 form(application);
    form.Edit1->setText(u"2"_qs);
    form.Edit4->setText(root);
    form.Button1->click();
    QCOMPARE(shown, QString());
    QCOMPARE(form.Edit4->text(), next);
    // The system's locale again, read on the next change.
    application.SetLocaleSeparator(&TApplication::SystemLocaleSeparator);
    QCOMPARE(Separator(), separator);
    QCoreApplication::sendEvent(&application, &change);
    QCOMPARE(Separator(), expected_);
  }

  // The separator's bytes come from the locale's files: only a whole, valid
  // character of the locale's character set is taken.
  void TheSeparatorsBytesAreValidated_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("character");
    QTest::newRow("ASCII") << QByteArray(",") << QByteArray("C") << u","_qs;
    // Only the first character is taken from a longer text.
    QTest::newRow("first of two") << QByteArray(".,") << QByteArray("C.UTF-8") << u"."_qs;
    QTest::newRow("Arabic") << QByteArray("\xD9\xAB") << QByteArray("C.UTF-8") << u"\u066B"_qs;
    QTest::newRow("narrow space") << QByteArray("\xE2\x80\xAF") << QByteArray("C.UTF-8")
                                  << u"\u202F"_qs;
    QTest::newRow("outside the BMP")
        << QByteArray("\xF0\x9D\x9F\x8E") << QByteArray("C.UTF-8") << u"\U0001D7CE"_qs;
    QTest::newRow("empty") << QByteArray() << QByteArray("C.UTF-8") << QString();
    // An empty, truncated, stray, surrogate or overlong sequence, or an unknown locale, yields an
    // empty string.
    QTest::newRow("truncated") << QByteArray("\xD9") << QByteArray("C.UTF-8") << QString();
    // A bad first byte rejects the whole text even though a valid comma follows it.
    QTest::newRow("stray byte") << QByteArray("\xFF,") << QByteArray("C.UTF-8") << QString();
    QTest::newRow("encoded surrogate")
        << QByteArray("\xED\xA0\x80") << QByteArray("C.UTF-8") << QString();
    QTest::newRow("overlong") << QByteArray("\xC0\xAE") << QByteArray("C.UTF-8") << QString();
    QTest::newRow("no such locale") << QByteArray(",") << QByteArray("xx_XX.NONE") << QString();
  }
  void TheSeparatorsBytesAreValidated() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, locale);
    QFETCH(QString, character);
    // The view is given an explicit length, so every byte of the row counts and no terminator is
    // relied on.
    const std::string text = FirstCharacterAsUtf8(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        locale.constData());
    QCOMPARE(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), character);
  }

 private:
  // Converts the application's separator text from UTF-8 so it can be compared with QStrings.
  static QString Separator() {
    const std::string_view text = testing::Application().Separator().Text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }

  testing::ModalWatchdog watchdog_;
  // Set once in initTestCase from NEWTON_SEPARATOR and checked there to be non-empty.
  QString expected_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::LocaleTest)
#include "locale_test.moc"
