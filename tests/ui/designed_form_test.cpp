/*
 * Tests BuildDesignedForm, which creates the widgets a FormDescription lists inside a given window
 * and returns them in a map keyed by control name, along with the font and colour helpers it
 * relies on. Each test takes the stock MainWindowForm(), changes a few fields, builds into a fresh
 * QWidget and compares the widgets with the description. Most checks read their expectations back
 * from the description or from the shared rules (ControlFocus, FontPixelHeight). A few fixed
 * values confirm that the edits really reached the widgets.
 */
#include "ui/designed_form.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <string>

#include "shell_common/main_window_form.h"

namespace newton {

class DesignedFormTest : public QObject {
  Q_OBJECT

 private slots:
  // The pixel height is the shared rule's (FontPixelHeight); the font is
  // sized in pixels, not points, so that Qt's idea of the screen's
  // resolution does not change it.
  void FontsAreSizedInPixels() {
    // The same font and the same second argument go to FontPixelHeight below, so the check holds
    // whatever rule that function uses.
    const QFont font = DesignedFontAt({"MS Sans Serif", 10}, 96);
    QCOMPARE(font.family(), u"MS Sans Serif"_qs);
    QCOMPARE(font.pixelSize(), FontPixelHeight({"MS Sans Serif", 10}, 96));
    // Qt reports -1 as the point size of a font whose size was set in pixels.
    QCOMPARE(font.pointSize(), -1);
  }

  // Each control is the widget of its kind, its focus and its flags as the
  // description gives them.
  void EachControlIsTheWidgetOfItsKind() {
    FormDescription form = MainWindowForm();
    // A tab order naming only Edit2 and Button2 changes what ControlFocus gives the other
    // controls; the loop compares against ControlFocus rather than fixed policies.
    form.tab_order = {"Edit2", "Button2"};
    form.controls[form.IndexOf("Edit1")].max_length = 5;
    form.controls[form.IndexOf("Edit1")].read_only = true;
    // Clearing Label3's buddy covers the empty-buddy case, which must give a null buddy.
    form.controls[form.IndexOf("Label3")].buddy.clear();
    QWidget window;
    const auto controls = BuildDesignedForm(window, form);
    for (const ControlDescription& control : form.controls) {
      QWidget* widget = controls.at(control.name);
      QCOMPARE(widget->objectName().toStdString(), control.name);
      QCOMPARE(qobject_cast<QLabel*>(widget) != nullptr, control.kind == ControlKind::kLabel);
      QCOMPARE(qobject_cast<QLineEdit*>(widget) != nullptr, control.kind == ControlKind::kEdit);
      QCOMPARE(qobject_cast<QPushButton*>(widget) != nullptr, control.kind == ControlKind::kButton);
      const Qt::FocusPolicy policy = widget->focusPolicy();
      // Each Focus value maps to one Qt policy: none to NoFocus, click to ClickFocus, tab and
      // click to StrongFocus.
      switch (ControlFocus(form, control)) {
        case Focus::kNone:
          QCOMPARE(policy, Qt::NoFocus);
          break;
        case Focus::kClick:
          QCOMPARE(policy, Qt::ClickFocus);
          break;
        case Focus::kTabAndClick:
          QCOMPARE(policy, Qt::StrongFocus);
          break;
      }
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QWidget* buddy = control.buddy.empty() ? nullptr : controls.at(control.buddy);
        QCOMPARE(label->buddy(), buddy);
      } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->maxLength(), control.max_length);
        QCOMPARE(edit->isReadOnly(), control.read_only);
      } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // No button may be the default, neither by flag nor through autoDefault.
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
      }
    }
    // The loop only compares widgets with the description, so these fixed values prove the edits
    // above were applied, not ignored on both sides.
    QCOMPARE(qobject_cast<QLineEdit*>(controls.at("Edit1"))->maxLength(), 5);
    QVERIFY(qobject_cast<QLineEdit*>(controls.at("Edit1"))->isReadOnly());
    QCOMPARE(qobject_cast<QLabel*>(controls.at("Label3"))->buddy(), nullptr);
    // Edit1, left out of the tab order, is expected to take focus by click only.
    QCOMPARE(controls.at("Edit1")->focusPolicy(), Qt::ClickFocus);
  }

  void FontsOfTheFormAndItsControlsGetTheirPixelHeights() {
    FormDescription form = MainWindowForm();
    form.font.point_size = 10;
    form.controls[form.IndexOf("Label1")].font = DesignedFont{"Other", 9};
    QWidget window;
    const auto controls = BuildDesignedForm(window, form);
    // The expected heights are fixed numbers: 13 px for the form's 10 points and 12 px for
    // Label1's 9 points.
    QCOMPARE(window.font().pixelSize(), 13);
    QCOMPARE(window.font().family(), u"MS Sans Serif"_qs);
    QCOMPARE(controls.at("Label1")->font().pixelSize(), 12);
    QCOMPARE(controls.at("Label1")->font().family(), u"Other"_qs);
    QCOMPARE(controls.at("Label2")->font().pixelSize(), 16);
    // Controls without a font of their own still inherit the window's.
    QWidget* edit = controls.at("Edit1");
    QCOMPARE(edit->font().pixelSize(), 13);
    // WA_SetFont is unset only when the edit was given no font of its own, which is what lets the
    // window's later font change reach it.
    QVERIFY(!edit->testAttribute(Qt::WA_SetFont));
    QFont larger = window.font();
    larger.setPixelSize(20);
    window.setFont(larger);
    QCOMPARE(edit->font().pixelSize(), 20);
    // Label2 keeps 16 px because its font is its own, not inherited from the window.
    QCOMPARE(controls.at("Label2")->font().pixelSize(), 16);
  }

  void TheWindowStandsWhereTheFormPlacesIt() {
    FormDescription form = MainWindowForm();
    // The form geometry is x, y, width, height; the control geometry is relative to the window.
    form.geometry = {40, 30, 500, 400};
    form.controls[form.IndexOf("Edit1")].geometry = {10, 20, 100, 25};
    QWidget window;
    const auto controls = BuildDesignedForm(window, form);
    QCOMPARE(window.pos(), QPoint(40, 30));
    QCOMPARE(window.size(), QSize(500, 400));
    QCOMPARE(controls.at("Edit1")->geometry(), QRect(10, 20, 100, 25));
  }

  // The rules are the description's (form_model_test); here only that
  // building the window keeps to them.
  void AFormTheRulesRefuseFailsLoudly() {
    FormDescription form = MainWindowForm();
    form.pixels_per_inch = 0;
    QWidget window;
    QVERIFY_THROWS_EXCEPTION(FormError, BuildDesignedForm(window, form));
    // The form is rebuilt from the stock description so that only the colour is wrong in the
    // second case.
    form = MainWindowForm();
    form.color = "clWindow";
    QVERIFY_THROWS_EXCEPTION(FormError, BuildDesignedForm(window, form));
  }

  void TheButtonFaceColourFillsTheWindow() {
    QWidget window;
    QPalette palette = window.palette();
    // Distinct Button and Window colours make the copy visible; WindowText is checked to show no
    // other role is touched.
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    window.setPalette(palette);
    ApplyFormColor(window, SystemColor::kButtonFace);
    QVERIFY(window.autoFillBackground());
    QCOMPARE(window.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    QCOMPARE(window.palette().color(QPalette::WindowText), palette.color(QPalette::WindowText));
  }
};

}  // namespace newton

QTEST_MAIN(newton::DesignedFormTest)
#include "designed_form_test.moc"
