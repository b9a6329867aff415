#include <QEvent>
#include <QLocale>
#include <QtTest>
#include <memory>
#include <string_view>

#include "tests/ui/gui_test.h"
#include "ui/main_window.h"

// Runs under a German locale (LC_ALL=de_DE.UTF-8): the decimal separator is
// a comma.
namespace newton {

class LocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QLocale::system().decimalPoint() == u","_qs, "run this under LC_ALL=de_DE.UTF-8");
  }

  void cleanup() { watchdog_.VerifyNoneUnexpected(); }

  void StartUpReadsTheSeparator() {
    QCOMPARE(testing::Application().Separator().Text(), std::string_view(","));
  }

  void FieldsReadAndWriteCommas_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("error");
    QTest::newRow("comma is read") << u"2,0"_qs << u"1,90099559420391"_qs << QString();
    QTest::newRow("point is refused")
        << u"2.0"_qs << u"2.0"_qs << u"'2.0' is not a valid floating point value."_qs;
  }
  void FieldsReadAndWriteCommas() {
    QFETCH(QString, root);
    QFETCH(QString, next);
    QFETCH(QString, error);
    QString shown;
    testing::Application().SetErrorPresenter(
        [&](const QString&, const QString& text) { shown = text; });
    TForm1 form(testing::Application());
    form.Edit1->setText(u"2"_qs);
    form.Edit4->setText(root);
    form.Button1->click();
    QCOMPARE(form.Edit4->text(), next);
    QCOMPARE(shown, error);
    if (error.isEmpty()) QVERIFY(form.Edit3->text().startsWith(u"0,00904"_qs));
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
    QTest::newRow("Arabic separator")
        << u"\u066B"_qs << u"\u066B"_qs << u"2\u066B0"_qs << u"1\u066B90099559420391"_qs;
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
    application.SetLocaleSeparator([locale] { return locale; });
    QCOMPARE(Separator(), u","_qs);
    QEvent change(QEvent::LocaleChange);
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
    // The system's locale again, read on the next change: a comma.
    application.SetLocaleSeparator(&TApplication::SystemLocaleSeparator);
    QCOMPARE(Separator(), separator);
    QCoreApplication::sendEvent(&application, &change);
    QCOMPARE(Separator(), u","_qs);
  }

 private:
  static QString Separator() {
    const std::string_view text = testing::Application().Separator().Text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }

  testing::ModalWatchdog watchdog_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::LocaleTest)
#include "locale_test.moc"
