#include "ui/designed_form.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>
#include <QtTest>
#include <string>

#include "shell_common/main_window_form.h"

namespace newton {

class DesignedFormTest : public QObject {
  Q_OBJECT

 private slots:
  void FontsBecomePixelsAtTheDesignedResolution_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels_per_inch");
    QTest::addColumn<int>("pixels");
    QTest::newRow("window font") << 8 << 96 << 11;  // 10.67 rounds up
    QTest::newRow("label font") << 12 << 96 << 16;
    QTest::newRow("10 points") << 10 << 96 << 13;  // 13.33 rounds down
    QTest::newRow("at 120 per inch") << 8 << 120 << 13;
  }
  void FontsBecomePixelsAtTheDesignedResolution() {
    QFETCH(int, points);
    QFETCH(int, pixels_per_inch);
    QFETCH(int, pixels);
    const QFont font = DesignedFontAt({"MS Sans Serif", points}, pixels_per_inch);
    QCOMPARE(font.family(), u"MS Sans Serif"_qs);
    QCOMPARE(font.pixelSize(), pixels);
  }

  void FontsOfTheFormAndItsControlsGetTheirPixelHeights() {
    FormDescription form = MainWindowForm();
    form.font.point_size = 10;
    form.controls[form.IndexOf("Label1")].font = DesignedFont{"Other", 9};
    QWidget window;
    const auto controls = BuildDesignedForm(window, form);
    QCOMPARE(window.font().pixelSize(), 13);
    QCOMPARE(window.font().family(), u"MS Sans Serif"_qs);
    QCOMPARE(controls.at("Label1")->font().pixelSize(), 12);
    QCOMPARE(controls.at("Label1")->font().family(), u"Other"_qs);
    QCOMPARE(controls.at("Label2")->font().pixelSize(), 16);
    // Controls without a font of their own still inherit the window's.
    QWidget* edit = controls.at("Edit1");
    QCOMPARE(edit->font().pixelSize(), 13);
    QVERIFY(!edit->testAttribute(Qt::WA_SetFont));
    QFont larger = window.font();
    larger.setPixelSize(20);
    window.setFont(larger);
    QCOMPARE(edit->font().pixelSize(), 20);
    QCOMPARE(controls.at("Label2")->font().pixelSize(), 16);
  }

  void TheWindowStandsWhereTheFormPlacesIt() {
    FormDescription form = MainWindowForm();
    form.geometry = {40, 30, 500, 400};
    form.controls[form.IndexOf("Edit1")].geometry = {10, 20, 100, 25};
    QWidget window;
    const auto controls = BuildDesignedForm(window, form);
    QCOMPARE(window.pos(), QPoint(40, 30));
    QCOMPARE(window.size(), QSize(500, 400));
    QCOMPARE(controls.at("Edit1")->geometry(), QRect(10, 20, 100, 25));
  }

  void AFormWithoutItsResolutionFailsLoudly_data() {
    QTest::addColumn<int>("pixels_per_inch");
    QTest::newRow("missing") << 0;
    QTest::newRow("negative") << -96;
  }
  void AFormWithoutItsResolutionFailsLoudly() {
    QFETCH(int, pixels_per_inch);
    FormDescription form = MainWindowForm();
    form.pixels_per_inch = pixels_per_inch;
    QWidget window;
    QVERIFY_THROWS_EXCEPTION(FormError, BuildDesignedForm(window, form));
  }

  void TheButtonFaceColourFillsTheWindow() {
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    window.setPalette(palette);
    ApplyFormColor(window, SystemColor::kButtonFace);
    QVERIFY(window.autoFillBackground());
    QCOMPARE(window.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    QCOMPARE(window.palette().color(QPalette::WindowText), palette.color(QPalette::WindowText));
  }

  void AColourNotKnownFailsLoudly_data() {
    QTest::addColumn<QString>("color");
    QTest::newRow("missing") << QString();
    QTest::newRow("another system colour") << u"clWindow"_qs;
    QTest::newRow("wrong case") << u"clbtnface"_qs;
  }
  void AColourNotKnownFailsLoudly() {
    QFETCH(QString, color);
    FormDescription form = MainWindowForm();
    form.color = color.toStdString();
    QWidget window;
    QVERIFY_THROWS_EXCEPTION(FormError, BuildDesignedForm(window, form));
  }
};

}  // namespace newton

QTEST_MAIN(newton::DesignedFormTest)
#include "designed_form_test.moc"
