/*
 * Tests ConnectClickHandlers, which links each button of a form description to the handler named
 * by its OnClick string and runs every click through a guard callback. Each test starts from
 * MainWindowForm(), edits the description, and passes a map of widgets by name and a map of
 * handlers by name. The first test counts guard and handler calls; the second expects FormError
 * whenever the description, the widgets and the handlers do not agree.
 */
#include "ui/click_bindings.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <map>
#include <string>

#include "shell_common/main_window_form.h"

namespace newton {

class ClickBindingsTest : public QObject {
  Q_OBJECT

 private slots:
  void ButtonsCallTheHandlerTheyNameThroughTheGuard() {
    QWidget window;
    QPushButton run(&window);
    QPushButton close(&window);
    FormDescription form = MainWindowForm();
    // The handler map below offers only "Button1Click", so Button2 is left with no binding at all.
    form.controls[form.IndexOf("Button2")].on_click.clear();
    int handled = 0;
    int guarded = 0;
    ConnectClickHandlers(form, {{"Button1", &run}, {"Button2", &close}},
                         {{"Button1Click", [&] { ++handled; }}}, [&](const Handler& handler) {
                           ++guarded;
                           handler();
                         });
    // Clicking a button with no binding must reach neither the guard nor any handler.
    close.click();
    QCOMPARE(handled, 0);
    // One click passes through the guard exactly once, and the guard in turn calls the handler, so
    // both counters reach 1.
    run.click();
    QCOMPARE(guarded, 1);
    QCOMPARE(handled, 1);
  }

  void AFormThatDoesNotFitItsClassFailsLoudly_data() {
    QTest::addColumn<QString>("named");   // what Button1's OnClick says
    QTest::addColumn<QString>("widget");  // what the window holds as Button1
    QTest::newRow("handler the class lacks") << u"Button3Click"_qs << u"button"_qs;
    QTest::newRow("misspelt handler") << u"button1click"_qs << u"button"_qs;
    QTest::newRow("no binding left") << QString() << u"button"_qs;
    QTest::newRow("no such button") << u"Button1Click"_qs << QString();
    QTest::newRow("not a button") << u"Button1Click"_qs << u"label"_qs;
  }
  // Each row breaks one thing: the name Button1 asks for, or the widget standing for Button1. The
  // lower-case row fails, so names are matched with case.
  void AFormThatDoesNotFitItsClassFailsLoudly() {
    QFETCH(QString, named);
    QFETCH(QString, widget);
    QWidget window;
    QPushButton button(&window);
    QLabel label(&window);
    FormDescription form = MainWindowForm();
    form.controls[form.IndexOf("Button2")].on_click.clear();
    // An empty QString becomes an empty name, the "no binding left" row; with Button2 already
    // cleared, no button is bound.
    form.controls[form.IndexOf("Button1")].on_click = named.toStdString();
    std::map<std::string, QWidget*> controls;
    // For the "no such button" row, widget is empty, neither emplace runs, and the control map
    // stays empty.
    if (widget == u"button"_qs) controls.emplace("Button1", &button);
    if (widget == u"label"_qs) controls.emplace("Button1", &label);
    QVERIFY_THROWS_EXCEPTION(FormError,
                             ConnectClickHandlers(form, controls, {{"Button1Click", [] {}}},
                                                  [](const Handler& handler) { handler(); }));
  }
};

}  // namespace newton

QTEST_MAIN(newton::ClickBindingsTest)
#include "click_bindings_test.moc"
