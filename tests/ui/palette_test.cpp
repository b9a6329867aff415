#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStyle>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <memory>

#include "shell_common/contrast.h"
#include "tests/ui/gui_test.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

// The window in light, dark and high-contrast palettes, measured on what it
// paints: each field's boundary reaches 3:1 against the form, whose colour
// stays the palette's button face, and the error box's text 4.5:1 against
// the box.
namespace newton {
namespace {

Rgb ToRgb(QRgb pixel) {
  return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
          static_cast<std::uint8_t>(qBlue(pixel))};
}

QPalette Palette(const QColor& face, const QColor& base, const QColor& text, const QColor& dark) {
  QPalette palette(face);
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
    palette.setColor(role, face);
  }
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, base);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
  }
  for (const QPalette::ColorRole role : {QPalette::Dark, QPalette::Mid, QPalette::Shadow}) {
    palette.setColor(role, dark);
  }
  return palette;
}

// The highest contrast against `form` among the pixels from the field's
// outer edge two pixels inwards, at the middle of one side: what tells the
// field from the form there.
double EdgeContrast(const QImage& shot, QPoint outside, QPoint inwards, Rgb form) {
  double best = 1;
  for (int depth = 0; depth < 2; ++depth) {
    const QPoint at = outside + inwards * depth;
    best = std::max(best, ContrastRatio(ToRgb(shot.pixel(at)), form));
  }
  return best;
}

}  // namespace

class PaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { saved_ = QApplication::palette(); }

  void cleanup() {
    QApplication::setPalette(saved_);
    form_.reset();
    watchdog_.VerifyNoneUnexpected();
  }

  void Palettes_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    // A dark scheme: the fields' base nearly the form's button face.
    QTest::newRow("dark") << Palette(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d),
                                     QColor(0xee, 0xee, 0xee), QColor(0x23, 0x23, 0x23));
    QTest::newRow("dark, fields as the form")
        << Palette(QColor(0x31, 0x36, 0x3b), QColor(0x31, 0x36, 0x3b), QColor(0xfc, 0xfc, 0xfc),
                   QColor(0x2a, 0x2e, 0x32));
    // High contrast, white on black: the style draws its border in black.
    QTest::newRow("high contrast black") << Palette(Qt::black, Qt::black, Qt::white, Qt::black);
    QTest::newRow("high contrast white") << Palette(Qt::white, Qt::white, Qt::black, Qt::white);
  }

  void EachFieldStandsOutFromTheForm_data() { Palettes_data(); }
  void EachFieldStandsOutFromTheForm() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    QVERIFY(testing::ShowMainWindow(form_, testing::Shown::kExposed));
    // The form keeps the palette's button face.
    QCOMPARE(form_->palette().color(QPalette::Window), palette.color(QPalette::Button));
    const QImage shot = form_->grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), 1.0);
    const Rgb form = ToRgb(shot.pixel(2, 2));
    QCOMPARE(form, ToRgb(palette.color(QPalette::Button).rgb()));
    double least = 21;
    for (const QLineEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}) {
      const QRect field = edit->geometry();
      const QPoint middle = field.center();
      for (const double contrast :
           {EdgeContrast(shot, {field.left(), middle.y()}, {1, 0}, form),
            EdgeContrast(shot, {field.right(), middle.y()}, {-1, 0}, form),
            EdgeContrast(shot, {middle.x(), field.top()}, {0, 1}, form),
            EdgeContrast(shot, {middle.x(), field.bottom()}, {0, -1}, form)}) {
        least = std::min(least, contrast);
      }
    }
    qInfo("least contrast of a field's boundary against the form: %.2f:1", least);
    QVERIFY2(least >= kBoundaryContrast, qPrintable(QString::number(least)));
  }

  void TheErrorBoxsTextIsLegible_data() { Palettes_data(); }
  void TheErrorBoxsTextIsLegible() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    ErrorBox box(u"newton"_qs, u"'x' is not a valid integer value."_qs);
    box.setWindowModality(Qt::NonModal);  // shown without its own event loop
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto labels = box.findChildren<QLabel*>();
    bool found = false;
    for (const QLabel* label : labels) {
      if (label->text().isEmpty()) continue;  // the icon
      found = true;
      const double contrast =
          ContrastRatio(ToRgb(label->palette().color(label->foregroundRole()).rgb()),
                        ToRgb(box.palette().color(box.backgroundRole()).rgb()));
      QVERIFY2(contrast >= kTextContrast, qPrintable(QString::number(contrast)));
    }
    QVERIFY(found);
    box.close();
  }

 private:
  testing::ModalWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
  QPalette saved_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::PaletteTest)
#include "palette_test.moc"
