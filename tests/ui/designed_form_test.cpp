#include "ui/designed_form.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <QtTest>

#include "ui/click_bindings.h"

namespace newton {
namespace {

QFont PointFont(int point_size) {
  QFont font(u"MS Sans Serif"_qs);
  font.setPointSize(point_size);
  return font;
}

}  // namespace

class DesignedFormTest : public QObject {
  Q_OBJECT

 private slots:
  void PointsBecomePixelsAtTheDesignedResolution_data() {
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("pixels_per_inch");
    QTest::addColumn<int>("pixels");
    QTest::newRow("window font") << 8.0 << 96 << 11;  // 10.67 rounds up
    QTest::newRow("label font") << 12.0 << 96 << 16;
    QTest::newRow("9 points") << 9.0 << 96 << 12;
    QTest::newRow("10 points") << 10.0 << 96 << 13;  // 13.33 rounds down
    QTest::newRow("at 72 per inch") << 8.0 << 72 << 8;
    QTest::newRow("at 120 per inch") << 8.0 << 120 << 13;
    QTest::newRow("fraction of a point") << 7.5 << 96 << 10;
  }
  void PointsBecomePixelsAtTheDesignedResolution() {
    QFETCH(qreal, points);
    QFETCH(int, pixels_per_inch);
    QFETCH(int, pixels);
    QCOMPARE(DesignedPixelHeight(points, pixels_per_inch), pixels);
  }

  void FontsOfTheFormAndItsControlsGetTheirPixelHeights() {
    QWidget form;
    form.setObjectName(u"Form1"_qs);
    form.setProperty(kPixelsPerInchProperty, 96);
    form.setFont(PointFont(8));
    QLabel label(&form);
    label.setFont(PointFont(12));
    QLineEdit edit(&form);  // the window's font
    QWidget panel(&form);
    panel.setFont(PointFont(10));
    QLineEdit nested(&panel);  // the panel's font
    ApplyDesignedFonts(form);
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.font().family(), u"MS Sans Serif"_qs);
    QCOMPARE(label.font().pixelSize(), 16);
    QCOMPARE(label.font().family(), u"MS Sans Serif"_qs);
    QCOMPARE(edit.font().pixelSize(), 11);
    QCOMPARE(panel.font().pixelSize(), 13);
    QCOMPARE(nested.font().pixelSize(), 13);
    // Controls without a font of their own still inherit it.
    QVERIFY(!edit.testAttribute(Qt::WA_SetFont));
    QVERIFY(!nested.testAttribute(Qt::WA_SetFont));
    QFont larger = form.font();
    larger.setPixelSize(20);
    form.setFont(larger);
    QCOMPARE(edit.font().pixelSize(), 20);
    QCOMPARE(label.font().pixelSize(), 16);
  }

  void FontsInPixelsAreLeftAsTheyAre() {
    QWidget form;
    form.setProperty(kPixelsPerInchProperty, 96);
    QFont font(u"MS Sans Serif"_qs);
    font.setPixelSize(14);
    form.setFont(font);
    ApplyDesignedFonts(form);
    QCOMPARE(form.font().pixelSize(), 14);
  }

  void AFormWithoutItsResolutionFailsLoudly_data() {
    QTest::addColumn<QVariant>("pixels_per_inch");
    QTest::newRow("missing") << QVariant();
    QTest::newRow("zero") << QVariant(0);
    QTest::newRow("negative") << QVariant(-96);
    QTest::newRow("not a number") << QVariant(u"ninety-six"_qs);
  }
  void AFormWithoutItsResolutionFailsLoudly() {
    QFETCH(QVariant, pixels_per_inch);
    QWidget form;
    form.setFont(PointFont(8));
    if (pixels_per_inch.isValid()) form.setProperty(kPixelsPerInchProperty, pixels_per_inch);
    QVERIFY_THROWS_EXCEPTION(FormError, ApplyDesignedFonts(form));
  }

  void TheButtonFaceColourFillsTheWindow() {
    QWidget form;
    form.setProperty(kColorProperty, u"clBtnFace"_qs);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    form.setPalette(palette);
    ApplyFormColor(form);
    QVERIFY(form.autoFillBackground());
    QCOMPARE(form.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    QCOMPARE(form.palette().color(QPalette::WindowText), palette.color(QPalette::WindowText));
  }

  void AColourNotKnownFailsLoudly_data() {
    QTest::addColumn<QVariant>("color");
    QTest::newRow("missing") << QVariant();
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("another system colour") << QVariant(u"clWindow"_qs);
    QTest::newRow("wrong case") << QVariant(u"clbtnface"_qs);
  }
  void AColourNotKnownFailsLoudly() {
    QFETCH(QVariant, color);
    QWidget form;
    if (color.isValid()) form.setProperty(kColorProperty, color);
    QVERIFY_THROWS_EXCEPTION(FormError, ApplyFormColor(form));
  }
};

}  // namespace newton

QTEST_MAIN(newton::DesignedFormTest)
#include "designed_form_test.moc"
