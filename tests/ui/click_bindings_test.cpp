#include "ui/click_bindings.h"

#include <QPushButton>
#include <QWidget>
#include <QtTest>
#include <map>

namespace newton {

class ClickBindingsTest : public QObject {
  Q_OBJECT

 private slots:
  void ButtonsCallTheHandlerTheyNameThroughTheGuard() {
    QWidget form;
    QPushButton run(&form);
    QPushButton other(&form);
    run.setProperty(kOnClickProperty, u"Button1Click"_qs);
    int handled = 0;
    int guarded = 0;
    BindClickHandlers(form, {{u"Button1Click"_qs, [&] { ++handled; }}},
                      [&](const Handler& handler) {
                        ++guarded;
                        handler();
                      });
    other.click();
    QCOMPARE(handled, 0);
    run.click();
    QCOMPARE(guarded, 1);
    QCOMPARE(handled, 1);
  }

  void AFormThatDoesNotFitItsClassFailsLoudly_data() {
    QTest::addColumn<QString>("named");  // what the button's OnClick says
    QTest::newRow("handler the class lacks") << u"Button3Click"_qs;
    QTest::newRow("misspelt handler") << u"button1click"_qs;
    QTest::newRow("no binding left") << QString();
  }
  void AFormThatDoesNotFitItsClassFailsLoudly() {
    QFETCH(QString, named);
    QWidget form;
    QPushButton button(&form);
    if (!named.isNull()) button.setProperty(kOnClickProperty, named);
    QVERIFY_THROWS_EXCEPTION(FormError,
                             BindClickHandlers(form, {{u"Button1Click"_qs, [] {}}},
                                               [](const Handler& handler) { handler(); }));
  }
};

}  // namespace newton

QTEST_MAIN(newton::ClickBindingsTest)
#include "click_bindings_test.moc"
