/*
 * Qt Test checks of the main window against its design and its behaviour: caption, place, fonts
 * and colour, each control's class, geometry and text, keys, tab order, resizing, and what Run and
 * Close do. Before each test, init empties shown_, installs an error presenter that appends every
 * title and text to it, and shows a fresh active window in form_. Cleanup passes form_ and the
 * watchdog to EndWindowTest. Failed presses are judged through shown_, and Member ties the control
 * names in the data rows to the form's member pointers.
 */
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <map>
#include <memory>

#include "shell_common/main_window_form.h"
#include "tests/ui/gui_test.h"

namespace newton {
namespace {

// One error as the presenter received it; tests compare the title with the application's title and
// the text with the expected message.
struct ShownError {
  QString title;
  QString text;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    shown_.clear();
    // The lambda captures this, so it fills the shown_ of the running test object; shown_ is
    // cleared first so each test counts only its own errors.
    testing::Application().SetErrorPresenter([this](const QString& title, const QString& text) {
      shown_.push_back({title, text});
    });
    // Shown active, not just exposed: Qt reports a focus widget only in the active window, and the
    // focus, key and tab tests read it.
    QVERIFY(testing::ShowMainWindow(form_, testing::Shown::kActive));
  }

  void cleanup() { testing::EndWindowTest(form_, watchdog_); }

  void WindowIsPlacedAndCaptionedAsDesigned() {
    QCOMPARE(form_->windowTitle(), u"Form1"_qs);
    // Task bars that label a window by its icon name show the title.
    QCOMPARE(form_->windowIconText(), testing::Application().Title());
    QCOMPARE(form_->objectName(), u"Form1"_qs);
    // Where and as large as the form says. The offscreen platform draws no
    // frame: the inner area is the outer size.
    const DesignedRect designed = MainWindowForm().geometry;
    // The designed rectangle is given as left, top, width and height, and the frame must match it
    // exactly.
    QCOMPARE(form_->frameGeometry(),
             QRect(designed.left, designed.top, designed.width, designed.height));
    QCOMPARE(form_->windowType(), Qt::Window);
    QCOMPARE(form_->font().family(), u"MS Sans Serif"_qs);
    QCOMPARE(form_->font().pixelSize(), 11);
    const QColor button_face = QApplication::palette().color(QPalette::Button);
    // (600, 400) lies right of every control, whose rightmost edge is Button2's at x 433 (232 +
    // 201), so this pixel shows the form's own background.
    QCOMPARE(form_->grab().toImage().pixelColor(600, 400), button_face);
  }

  void WindowColourFollowsThePalettesButtonFace() {
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(0x20, 0x60, 0xa0));
    // Qt tells the widgets of a new palette by posted events.
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    const QColor shown = form_->grab().toImage().pixelColor(600, 400);
    // Restored before any comparison, since a failing QCOMPARE returns at once and would leave the
    // changed palette for every later test.
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
    QCOMPARE(shown, QColor(0x20, 0x60, 0xa0));
    QCOMPARE(form_->grab().toImage().pixelColor(600, 400), original.color(QPalette::Button));
  }

  void ControlsMatchTheForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");  // labels: only the designed top-left counts
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixel_size");
    const QString label = u"QLabel"_qs;
    const QString edit = u"QLineEdit"_qs;
    const QString button = u"QPushButton"_qs;
    QTest::newRow("Label1") << u"Label1"_qs << label << QRect(176, 8, 124, 20)
                            << u"Метод Ньютона"_qs << 16;
    QTest::newRow("Label2") << u"Label2"_qs << label << QRect(16, 48, 92, 20)
                            << u"Параметр \u0410"_qs << 16;
    QTest::newRow("Label3") << u"Label3"_qs << label << QRect(16, 104, 128, 20)
                            << u"Номер Итерации"_qs << 16;
    QTest::newRow("Label4") << u"Label4"_qs << label << QRect(184, 96, 103, 20) << u"Погрешность"_qs
                            << 16;
    QTest::newRow("Label5") << u"Label5"_qs << label << QRect(8, 184, 138, 20)
                            << u"Корень уравнения"_qs << 16;
    QTest::newRow("Edit1") << u"Edit1"_qs << edit << QRect(128, 40, 161, 21) << QString() << 11;
    QTest::newRow("Edit2") << u"Edit2"_qs << edit << QRect(8, 144, 161, 21) << u"0"_qs << 11;
    QTest::newRow("Edit3") << u"Edit3"_qs << edit << QRect(184, 144, 161, 21) << QString() << 11;
    QTest::newRow("Edit4") << u"Edit4"_qs << edit << QRect(8, 232, 161, 21) << QString() << 11;
    QTest::newRow("Button1") << u"Button1"_qs << button << QRect(16, 296, 201, 129) << u"Run"_qs
                             << 11;
    QTest::newRow("Button2") << u"Button2"_qs << button << QRect(232, 296, 201, 129) << u"Close"_qs
                             << 11;
  }
  // Checks that the control found by object name is a direct child of the form and the same widget
  // as the form's member of that name. Its class must be exactly the one in the row, so a subclass
  // fails.
  void ControlsMatchTheForm() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixel_size);
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget(), form_.get());
    QCOMPARE(Member(name), control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->font().family(), u"MS Sans Serif"_qs);
    QCOMPARE(control->font().pixelSize(), pixel_size);
    QCOMPARE(control->property("text").toString(), text);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->pos(), geometry.topLeft());
      // As large as its text in whatever font stands in for the designed one.
      QCOMPARE(label->size(), QFontMetrics(label->font()).size(Qt::TextSingleLine, text));
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else {
      QCOMPARE(control->geometry(), geometry);
    }
  }

  void EditsAreEditableWithoutALengthLimit() {
    for (QLineEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}) {
      QVERIFY(!edit->isReadOnly());
      // INT_MAX rather than QLineEdit's default of 32767 characters; the megabyte test relies on
      // this.
      QCOMPARE(edit->maxLength(), INT_MAX);
      QTest::keyClicks(edit, u"typed"_qs);
      // endsWith, not equality, since Edit2 already holds 0 and the typing lands after it.
      QVERIFY(edit->text().endsWith(u"typed"_qs));
    }
  }

  // 1 << 20 is 1,048,576 nines; the trailing x makes the root unparsable, so the message must
  // quote all 1,048,577 characters and the field must keep them.
  void AMegabyteRootIsKeptWholeInTheMessage() {
    const QString root(1 << 20, u'9');
    form_->Edit1->setText(u"2"_qs);
    form_->Edit4->setText(root + u'x');
    QCOMPARE(form_->Edit4->text().size(), root.size() + 1);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(shown_.size(), 1U);
    QCOMPARE(shown_.front().text, u"'"_qs + root + u"x' is not a valid floating point value."_qs);
    QCOMPARE(form_->Edit4->text().size(), root.size() + 1);
  }

  // Three focus targets by three keys give nine rows, named like Return on Edit1.
  void EnterAndEscapePressNothing_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    for (const QString& focus : {u"Edit1"_qs, u"Button1"_qs, u"Button2"_qs}) {
      for (const auto& [key, key_name] :
           {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"},
            std::pair{Qt::Key_Escape, "Esc"}}) {
        QTest::addRow("%s on %s", key_name, qPrintable(focus)) << focus << int{key};
      }
    }
  }
  void EnterAndEscapePressNothing() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QSignalSpy run(form_->Button1, &QAbstractButton::clicked);
    QSignalSpy close(form_->Button2, &QAbstractButton::clicked);
    QWidget* target = Member(focus);
    target->setFocus();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QCOMPARE(run.size(), 0);
    QCOMPARE(close.size(), 0);
    QVERIFY(form_->isVisible());
    QVERIFY(shown_.empty());
    // Neither button may be default or auto-default, since Qt presses such a push button on Return
    // or Enter.
    for (QPushButton* button : {form_->Button1, form_->Button2}) {
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
    }
  }

  void SpaceOnAFocusedButtonPressesIt() {
    form_->Button1->setFocus();
    QTest::keyClick(form_->Button1, Qt::Key_Space);
    QCOMPARE(shown_.size(), 1U);  // the empty root of a fresh window
  }

  // Labels take no focus, so Tab goes Edit1 to Edit4, then Button1, Button2, and wraps back to
  // Edit1.
  void TabWalksFieldsThenButtons() {
    form_->Edit1->setFocus();
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    const QWidget* expected[] = {form_->Edit2,   form_->Edit3,   form_->Edit4,
                                 form_->Button1, form_->Button2, form_->Edit1};
    for (const QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  // With parameter 2 and start root 2, each press replaces the root in Edit4 and raises the count
  // in Edit2 from its initial 0. By the fourth press the root stops changing at the shown
  // precision, so the fifth repeats it.
  void RunPerformsTheWorkedSequence() {
    // keyClicks appends: Edit1 and Edit4 start empty, so each then holds just 2.
    QTest::keyClicks(form_->Edit1, u"2"_qs);
    QTest::keyClicks(form_->Edit4, u"2"_qs);
    const QString roots[] = {u"1.90099559420391"_qs, u"1.89551164537959"_qs, u"1.89549426720871"_qs,
                             u"1.89549426703398"_qs, u"1.89549426703398"_qs};
    int press = 0;
    for (const QString& root : roots) {
      QTest::mouseClick(form_->Button1, Qt::LeftButton);
      ++press;
      QCOMPARE(form_->Edit4->text(), root);
      QCOMPARE(form_->Edit2->text(), QString::number(press));
      QCOMPARE(form_->Edit1->text(), u"2"_qs);
      // The residual in Edit3 is checked only after the first press, and only by its leading
      // digits.
      if (press == 1) QVERIFY2(form_->Edit3->text().startsWith(u"0.00904"_qs), "residual");
    }
    QVERIFY(shown_.empty());
  }

  // Each row sets Edit1 to Edit4 and names the one message a press must show; the first row keeps
  // a fresh window's fields.
  void FailedPressShowsOneBoxAndChangesNothing_data() {
    QTest::addColumn<QStringList>("fields");  // Edit1 to Edit4 before the press
    QTest::addColumn<QString>("text");
    QTest::newRow("empty root at start-up") << QStringList{QString(), u"0"_qs, QString(), QString()}
                                            << u"'' is not a valid floating point value."_qs;
    // The counter fails on its trailing space, and that is the message expected even though Edit3
    // holds a word.
    QTest::newRow("bad counter") << QStringList{u"2"_qs, u"1 "_qs, u"left"_qs, u"2"_qs}
                                 << u"'1 ' is not a valid integer value."_qs;
    QTest::newRow("Cyrillic parameter") << QStringList{u"А"_qs, u"0"_qs, QString(), u"2"_qs}
                                        << u"'А' is not a valid floating point value."_qs;
    QTest::newRow("markup is text") << QStringList{u"2"_qs, u"<b>1</b>"_qs, QString(), u"2"_qs}
                                    << u"'<b>1</b>' is not a valid integer value."_qs;
    QTest::newRow("zero over zero") << QStringList{u"1"_qs, u"0"_qs, QString(), u"0"_qs}
                                    << u"Invalid floating point operation."_qs;
    // _qs takes the literal's length, so this field is 2 followed by a NUL, two characters, and
    // the message quotes both.
    QTest::newRow("NUL in root") << QStringList{u"2"_qs, u"0"_qs, QString(), u"2\0"_qs}
                                 << u"'2\0' is not a valid floating point value."_qs;
  }
  void FailedPressShowsOneBoxAndChangesNothing() {
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    QLineEdit* const edits[] = {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4};
    // Fields that already hold their text are left as the window started.
    for (int i = 0; i < 4; ++i) {
      if (edits[i]->text() != fields[i]) edits[i]->setText(fields[i]);
    }
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QCOMPARE(shown_.size(), 1U);
    QCOMPARE(shown_.front().title, testing::Application().Title());
    QCOMPARE(shown_.front().text, text);
    // The failure leaves all four fields as set, the invalid ones included.
    for (int i = 0; i < 4; ++i) QCOMPARE(edits[i]->text(), fields[i]);
  }

  // Shrinking and growing the window must leave every child widget where and as large as it was.
  void ResizingMovesNoControl() {
    std::map<QWidget*, QRect> designed;
    for (QWidget* child : form_->findChildren<QWidget*>()) designed[child] = child->geometry();
    for (const QSize size : {QSize(200, 150), QSize(1200, 900)}) {
      form_->resize(size);
      QCoreApplication::processEvents();
      for (const auto& [child, geometry] : designed) QCOMPARE(child->geometry(), geometry);
    }
  }

  // Last: it runs and ends the application's event loop.
  void CloseEndsTheEventLoopWithExitCodeZero() {
    // The root is not a number, so Close has to end the loop whatever the fields hold.
    form_->Edit4->setText(u"anything"_qs);
    // Started with 0 ms, this timer fires once exec has started the loop, so the click happens
    // inside it.
    QTimer press;
    press.setSingleShot(true);
    connect(&press, &QTimer::timeout, form_.get(),
            [this] { QTest::mouseClick(form_->Button2, Qt::LeftButton); });
    // Should Close not end the loop, this does, with a code the test rejects.
    QTimer give_up;
    give_up.setSingleShot(true);
    connect(&give_up, &QTimer::timeout, form_.get(), [] { QCoreApplication::exit(99); });
    press.start(0);
    give_up.start(10000);
    // exec returns 0 only when the Close press ended the loop; a 99 means ten seconds passed
    // without that.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form_->isVisible());
  }

 private:
  // Maps each control's object name to the form's member pointer; at throws std::out_of_range for
  // any other name.
  [[nodiscard]] QWidget* Member(const QString& name) const {
    const std::map<QString, QWidget*> members = {
        {u"Label1"_qs, form_->Label1},  {u"Label2"_qs, form_->Label2},
        {u"Label3"_qs, form_->Label3},  {u"Label4"_qs, form_->Label4},
        {u"Label5"_qs, form_->Label5},  {u"Edit1"_qs, form_->Edit1},
        {u"Edit2"_qs, form_->Edit2},    {u"Edit3"_qs, form_->Edit3},
        {u"Edit4"_qs, form_->Edit4},    {u"Button1"_qs, form_->Button1},
        {u"Button2"_qs, form_->Button2}};
    return members.at(name);
  }

  testing::ModalWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
  std::vector<ShownError> shown_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::MainWindowTest)
#include "main_window_test.moc"
