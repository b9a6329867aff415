#include "ui/error_box.h"

#include <QApplication>
#include <QChar>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QRgb>
#include <QScreen>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "shell_common/shown_text.h"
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

  // The box is application-modal: it is handled where the watchdog meets it,
  // in the box's own event loop, which a slow build may take long to open.
  // A message box's frame: a title and a close button only, a fixed size;
  // minimised by a window manager or a decoration's button, the box and the
  // window it belongs to are shown again.
  void TheBoxHasAMessageBoxsFrameAndStaysShown() {
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    ErrorBox box(u"newton"_qs, u"'x' is not a valid integer value."_qs, &owner);
    box.setWindowModality(Qt::NonModal);  // shown without its own event loop
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const Qt::WindowFlags flags = box.windowHandle()->flags();
    QVERIFY(flags.testFlag(Qt::Dialog));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    // As openbox minimises them: the owner, then the box.
    owner.setWindowState(Qt::WindowMinimized);
    box.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!owner.isMinimized());
    QTRY_VERIFY(!box.isMinimized());
    QVERIFY(box.isVisible());
  }

  void CtrlCCopiesCaptionAndText() {
    bool seen = false;
    QString copied;
    watchdog_.ExpectModal([&](QWidget* modal) {
      seen = true;
      QGuiApplication::clipboard()->clear();
      QWidget* focus = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
      QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      modal->close();
    });
    ShowErrorBox(u"newton"_qs, u"'2' is not a valid integer value."_qs);
    QVERIFY(seen);
    QCOMPARE(copied,
             u"---------------------------\n"
             "newton\n"
             "---------------------------\n"
             "'2' is not a valid integer value.\n"
             "---------------------------\n"
             "OK\n"
             "---------------------------\n"_qs);
  }

  void ALongTextIsShortenedForShowingOnly() {
    const QString whole = u"'"_qs + QString(1 << 20, u'7') + u"' is not a valid integer value."_qs;
    ErrorBox box(u"newton"_qs, whole);
    QCOMPARE(box.text(), BreakableText(Shortened(whole)));
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().contains(whole));
    QVERIFY(!QGuiApplication::clipboard()->text().contains(kZeroWidthSpace));
  }

  // A field text without spaces, quoted whole or shortened around an
  // ellipsis, wraps inside the box: every line the label lays the text out
  // in fits its width, every line fits its height, and the label and the
  // box fit on the screen, so that every character shown is seen.
  void ALongWordWrapsInsideTheBox_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("95 letters") << Letters(95) << false;
    QTest::newRow("241 letters") << Letters(241) << true;
    QTest::newRow("5,000 letters") << Letters(5000) << true;
    QTest::newRow("5,000 digits") << QString(5000, u'9') << true;
    QTest::newRow("300 Cyrillic letters") << QString(300, u'Ж') << true;
  }
  void ALongWordWrapsInsideTheBox() {
    QFETCH(QString, field);
    QFETCH(bool, shortened);
    const QString whole = u"'"_qs + field + u"' is not a valid floating point value."_qs;
    bool seen = false;
    watchdog_.ExpectModal([&](QWidget* modal) {
      seen = true;
      auto* const box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) QFAIL("not a message box");
      CheckEveryCharacterIsInside(*box, Shortened(whole));
      const QString visible = QString(box->text()).remove(kZeroWidthSpace);
      QVERIFY(visible.endsWith(u"' is not a valid floating point value."_qs));
      QCOMPARE(visible.contains(QChar(0x2026)), shortened);
      box->done(QMessageBox::Ok);
    });
    ShowErrorBox(u"newton"_qs, whole);
    QVERIFY(seen);
  }

  // Runs with nowhere to break get a break after every character once they
  // are longer than kLongestUnbrokenRun characters; the text is otherwise
  // unchanged, and no break splits a character.
  void BreakableTextBreaksOnlyLongRuns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breaks");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("a message") << u"Floating point division by zero."_qs << 0;
    QTest::newRow("at the limit") << QString(kLongestUnbrokenRun, u'7') << 0;
    QTest::newRow("one over") << QString(kLongestUnbrokenRun + 1, u'7') << int{kLongestUnbrokenRun};
    // The space after a run belongs to it: a line may break after it.
    QTest::newRow("one over, then words")
        << QString(kLongestUnbrokenRun + 1, u'7') + u" is not"_qs << int{kLongestUnbrokenRun};
    QTest::newRow("at the limit, then words")
        << QString(kLongestUnbrokenRun, u'7') + u"  is not"_qs << 0;
    QTest::newRow("short words only")
        << QString(40, u'x').replace(10, 1, u' ').replace(25, 1, u' ') << 0;
    QString pairs;
    QString marks;
    for (int i = 0; i <= kLongestUnbrokenRun; ++i) {
      pairs += u"\U0001D400"_qs;
      marks += u"e\u0301"_qs;
    }
    QTest::newRow("surrogate pairs") << pairs << int{kLongestUnbrokenRun};
    QTest::newRow("combining marks") << marks << int{kLongestUnbrokenRun};
  }
  void BreakableTextBreaksOnlyLongRuns() {
    QFETCH(QString, text);
    QFETCH(int, breaks);
    const QString breakable = BreakableText(text);
    QCOMPARE(breakable.count(kZeroWidthSpace), breaks);
    QCOMPARE(QString(breakable).remove(kZeroWidthSpace), text);
    for (qsizetype i = 0; i < breakable.size(); ++i) {
      if (breakable.at(i) != kZeroWidthSpace) continue;
      QVERIFY(i > 0 && i + 1 < breakable.size());
      QVERIFY(!breakable.at(i + 1).isLowSurrogate());
      QVERIFY(!breakable.at(i + 1).isMark());
      QVERIFY(!breakable.at(i + 1).isSpace());
    }
  }

 private:
  static constexpr QChar kZeroWidthSpace{0x200B};

  // The text as every error box shows it, shortened when long.
  static QString Shortened(const QString& text) {
    return QString::fromStdU16String(ShortenedText(text.toStdU16String()));
  }

  // `count` letters A to Z, again and again: a field text with no spaces.
  static QString Letters(int count) {
    QString letters;
    for (int i = 0; i < count; ++i) letters += QChar(u'A' + i % 26);
    return letters;
  }

  // Fails unless the box and its label fit on the screen and every line the
  // label lays its text out in fits the label's width and height, and unless
  // the lines, zero-width spaces aside, are `shown`.
  static void CheckEveryCharacterIsInside(const QMessageBox& box, const QString& shown) {
    const auto* const label = box.findChild<QLabel*>(u"qt_msgbox_label"_qs);
    if (label == nullptr) QFAIL("no label");
    QVERIFY2(box.screen()->availableGeometry().contains(box.frameGeometry()),
             qPrintable(Describe(box.frameGeometry())));
    QVERIFY2(box.rect().contains(label->geometry()),
             qPrintable(
                 u"label %1 in box %2"_qs.arg(Describe(label->geometry()), Describe(box.rect()))));
    const QRect area = label->contentsRect();
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    QString lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(area.width());
      const QString text = label->text().mid(line.textStart(), line.textLength());
      QVERIFY2(line.naturalTextWidth() <= area.width(),
               qPrintable(u"%1 px wide in %2 px: %3"_qs.arg(line.naturalTextWidth())
                              .arg(area.width())
                              .arg(text)));
      height += line.height();
      lines += text;
    }
    layout.endLayout();
    QVERIFY2(height <= area.height(),
             qPrintable(u"%1 px high in %2 px"_qs.arg(height).arg(area.height())));
    QCOMPARE(lines.remove(kZeroWidthSpace), shown);
  }

  static QString Describe(const QRect& rect) {
    return u"%1,%2 %3x%4"_qs.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
  }

  testing::ModalWatchdog watchdog_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::ErrorBoxTest)
#include "error_box_test.moc"
