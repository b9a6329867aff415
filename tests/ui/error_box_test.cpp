#include "ui/error_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "tests/ui/gui_test.h"
#include "ui/application_title.h"
#include "ui/main_icon.h"

using namespace std::string_literals;

namespace newton {

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { watchdog_.VerifyNoneUnexpected(); }

  void ApplicationHasItsTitleAndIcon() {
    QCOMPARE(testing::Application().Title(),
             ApplicationTitle(QCoreApplication::applicationFilePath()));
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image, MainIcon().pixmap(32, 32).toImage());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    QVERIFY(colours.size() > 2);
  }

  // The X11 class hint comes from the application name, the Wayland app id
  // from the desktop file name: the latter is the installed entry's id.
  void ApplicationNamesItsClassAndDesktopEntry() {
    QCOMPARE(QCoreApplication::applicationName(), WindowClassName(testing::Application().Title()));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(NEWTON_APP_ID));
    QVERIFY(QGuiApplication::desktopFileName() != testing::Application().Title());
  }

  void AFailedHandlerShowsOneModalStopBox() {
    int boxes = 0;
    QString title;
    QString text;
    watchdog_.ExpectModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      ++boxes;
      title = box->windowTitle();
      text = box->text();
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QCOMPARE(box->standardButtons(), QMessageBox::Ok);
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->windowModality(), Qt::ApplicationModal);
      QCOMPARE(box->parentWidget(), nullptr);
      QCOMPARE(box->textFormat(), Qt::PlainText);
      box->button(QMessageBox::Ok)->click();
    });
    bool handler_ran = false;
    testing::Application().HandleEvent([&] {
      handler_ran = true;
      throw EConvertError("'x' is not a valid integer value");
    });
    QVERIFY(handler_ran);
    QCOMPARE(boxes, 1);
    QCOMPARE(title, testing::Application().Title());
    QCOMPARE(text, u"'x' is not a valid integer value."_qs);
  }

  void EveryErrorKindIsShown_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("EZeroDivide") << 0 << u"Floating point division by zero."_qs;
    QTest::newRow("EInvalidOp") << 1 << u"Invalid floating point operation."_qs;
    QTest::newRow("EOverflow") << 2 << u"Floating point overflow."_qs;
    QTest::newRow("EConvertError quoting NUL")
        << 3 << u"'a\0b' is not a valid floating point value."_qs;
    QTest::newRow("EConvertError quoting a stray byte")
        << 4 << u"'\uFFFD' is not a valid floating point value."_qs;
    QTest::newRow("another exception") << 5 << u"out of range."_qs;
  }
  void EveryErrorKindIsShown() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QStringList shown;
    TApplication& application = testing::Application();
    application.SetErrorPresenter([&](const QString& title, const QString& box_text) {
      QCOMPARE(title, application.Title());
      shown << box_text;
    });
    application.HandleEvent([kind] {
      switch (kind) {
        case 0:
          throw EZeroDivide();
        case 1:
          throw EInvalidOp();
        case 2:
          throw EOverflow();
        case 3:
          throw EConvertError("'a\0b' is not a valid floating point value"s);
        case 4:
          throw EConvertError("'\xff' is not a valid floating point value");
        default:
          throw std::out_of_range("out of range");
      }
    });
    application.SetErrorPresenter(&ShowErrorBox);
    QCOMPARE(shown, QStringList{text});
  }

  void AHandlerThatSucceedsShowsNothing() {
    bool ran = false;
    testing::Application().HandleEvent([&] { ran = true; });
    QVERIFY(ran);
  }

  void CtrlCCopiesCaptionAndText() {
    ErrorBox box(u"newton"_qs, u"'2' is not a valid integer value."_qs);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QGuiApplication::clipboard()->clear();
    QWidget* focus = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"---------------------------\n"
             "newton\n"
             "---------------------------\n"
             "'2' is not a valid integer value.\n"
             "---------------------------\n"
             "OK\n"
             "---------------------------\n"_qs);
    box.done(QMessageBox::Ok);
  }

  void ALongTextIsShortenedForShowingOnly() {
    const QString whole = u"'"_qs + QString(1 << 20, u'7') + u"' is not a valid integer value."_qs;
    ErrorBox box(u"newton"_qs, whole);
    QCOMPARE(box.text(), ShownText(whole));
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().contains(whole));
  }

  void ShownTextKeepsBothEnds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString at_limit(kMaxShownLength, u'a');
    QTest::newRow("at the limit") << at_limit << at_limit;
    QTest::newRow("short") << u"Floating point overflow."_qs << u"Floating point overflow."_qs;
    const QString over = QString(120, u'a') + u'b' + QString(120, u'c');
    QTest::newRow("one over") << over << QString(120, u'a') + QChar(0x2026) + QString(119, u'c');
    // A character outside the BMP straddling the cut is left out whole.
    const QString pair = u"\U0001D400"_qs;
    const QString straddling = QString(119, u'a') + pair + QString(200, u'c');
    QTest::newRow("surrogate pair at the cut")
        << straddling << QString(119, u'a') + QChar(0x2026) + QString(119, u'c');
  }
  void ShownTextKeepsBothEnds() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownText(text), shown);
  }

 private:
  testing::ModalWatchdog watchdog_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::ErrorBoxTest)
#include "error_box_test.moc"
