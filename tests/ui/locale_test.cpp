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

 private:
  testing::ModalWatchdog watchdog_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::LocaleTest)
#include "locale_test.moc"
