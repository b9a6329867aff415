#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QtGlobal>
#include <memory>

#include "tests/ui/gui_test.h"
#include "ui/main_window.h"

// Runs at the scale factor QT_SCALE_FACTOR gives, as on a high-resolution
// screen, on a screen of NEWTON_SCREEN device pixels (WIDTHxHEIGHT): the
// window and every control grow in proportion, device pixel for device
// pixel, every caption still fits its control, and the whole frame is on the
// screen, at NEWTON_FRAME_PLACE (X,Y in the window's own pixels).
namespace newton {
namespace {

QRectF InDevicePixels(const QRect& rect, qreal scale) {
  return {rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale};
}

}  // namespace

class ScaledWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    bool valid = true;
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    scale_ = factor.isEmpty() ? 1.0 : factor.toDouble(&valid);
    QVERIFY2(valid && scale_ > 0, "QT_SCALE_FACTOR must be a number");
    const QStringList screen = qEnvironmentVariable("NEWTON_SCREEN").split(u'x');
    const QStringList place = qEnvironmentVariable("NEWTON_FRAME_PLACE").split(u',');
    QVERIFY2(screen.size() == 2 && place.size() == 2, "NEWTON_SCREEN and NEWTON_FRAME_PLACE");
    screen_ = QSize(screen[0].toInt(), screen[1].toInt());
    place_ = QPoint(place[0].toInt(), place[1].toInt());
  }

  void init() { QVERIFY(testing::ShowMainWindow(form_, testing::Shown::kExposed)); }

  void cleanup() { testing::EndWindowTest(form_, watchdog_); }

  void TheWindowScalesWithTheScreen() {
    QCOMPARE(form_->devicePixelRatioF(), scale_);
    // In the window's own pixels, frame included, as designed.
    QCOMPARE(form_->frameGeometry().size(), QSize(696, 480));
    // On the screen, in proportion.
    const QPixmap shot = form_->grab();
    QCOMPARE(shot.size(), (QSizeF(form_->size()) * scale_).toSize());
    // The fonts keep their designed height in the window's own pixels, so
    // that on the screen they grow with everything else.
    QCOMPARE(form_->font().pixelSize(), 11);
    QCOMPARE(form_->Label1->font().pixelSize(), 16);
  }

  // The frame keeps its size and is placed whole on the screen: at the
  // designed place where it fits there, else moved the least.
  void TheWholeFrameIsOnTheScreen() {
    const QScreen* screen = form_->screen();
    QCOMPARE((QSizeF(screen->geometry().size()) * scale_).toSize(), screen_);
    const QRect frame = form_->frameGeometry();
    QCOMPARE(frame.size(), QSize(696, 480));
    QVERIFY2(screen->availableGeometry().contains(frame) ||
                 frame.width() > screen->availableGeometry().width() ||
                 frame.height() > screen->availableGeometry().height(),
             "the frame leaves a screen it would fit");
    QCOMPARE(frame.topLeft(), place_);
  }

  void EveryControlScalesAndHoldsItsCaption_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("designed");  // labels: only the top-left counts
    QTest::newRow("Label1") << u"Label1"_qs << QRect(176, 8, 124, 20);
    QTest::newRow("Label2") << u"Label2"_qs << QRect(16, 48, 92, 20);
    QTest::newRow("Label3") << u"Label3"_qs << QRect(16, 104, 128, 20);
    QTest::newRow("Label4") << u"Label4"_qs << QRect(184, 96, 103, 20);
    QTest::newRow("Label5") << u"Label5"_qs << QRect(8, 184, 138, 20);
    QTest::newRow("Edit1") << u"Edit1"_qs << QRect(128, 40, 161, 21);
    QTest::newRow("Edit2") << u"Edit2"_qs << QRect(8, 144, 161, 21);
    QTest::newRow("Edit3") << u"Edit3"_qs << QRect(184, 144, 161, 21);
    QTest::newRow("Edit4") << u"Edit4"_qs << QRect(8, 232, 161, 21);
    QTest::newRow("Button1") << u"Button1"_qs << QRect(16, 296, 201, 129);
    QTest::newRow("Button2") << u"Button2"_qs << QRect(232, 296, 201, 129);
  }
  void EveryControlScalesAndHoldsItsCaption() {
    QFETCH(QString, name);
    QFETCH(QRect, designed);
    auto* const control = form_->findChild<QWidget*>(name);
    if (control == nullptr) QFAIL("no such control");
    const QRectF window = InDevicePixels(form_->rect(), scale_);
    const QRectF on_screen = InDevicePixels(control->geometry(), scale_);
    QVERIFY2(window.contains(on_screen), qPrintable(name));
    QCOMPARE(on_screen.topLeft(), InDevicePixels(designed, scale_).topLeft());
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label is as large as its caption needs, whole, in its font.
      const QFontMetrics metrics(label->font(), label);
      QVERIFY(label->width() >= label->sizeHint().width());
      QVERIFY(label->height() >= label->sizeHint().height());
      QVERIFY(label->width() >= metrics.horizontalAdvance(label->text()));
      QVERIFY(label->height() >= metrics.height());
      QVERIFY(label->contentsRect().contains(metrics.boundingRect(
          label->contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, label->text())));
      return;
    }
    QCOMPARE(on_screen, InDevicePixels(designed, scale_));
    // A field's line of text and a button's caption fit inside the frame.
    QVERIFY2(control->height() >= control->minimumSizeHint().height(), qPrintable(name));
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      const QFontMetrics metrics(button->font(), button);
      QVERIFY(button->width() > metrics.horizontalAdvance(button->text()));
      QVERIFY(button->height() > metrics.height());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      const QFontMetrics metrics(edit->font(), edit);
      QVERIFY(edit->height() > metrics.height());
    }
  }

 private:
  testing::ModalWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
  qreal scale_ = 1.0;
  QSize screen_;
  QPoint place_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::ScaledWindowTest)
#include "scaled_window_test.moc"
