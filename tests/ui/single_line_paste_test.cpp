/*
 * Checks that a paste into any of the window's edits keeps only the first line of the clipboard
 * text. It pastes by Ctrl+V, by Shift+Insert and by the context menu, both at the cursor and over
 * a selection, and checks that undo takes a paste back. Text set by the program or typed is not
 * cut, and PastedLine is tested directly on breaks, surrogates and NUL. Each test gets a freshly
 * shown, active window from init, and cleanup ends it through the watchdog.
 */
#include "ui/single_line_paste.h"

#include <QAction>
#include <QChar>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTest>
#include <memory>

#include "tests/ui/gui_test.h"
#include "ui/main_window.h"

namespace newton {

// Pastes into the window's four edits, by the keys and the context menu, on the offscreen platform,
// whose clipboard is the application's own.
class SingleLinePasteTest : public QObject {
  Q_OBJECT

 private slots:
  // Active, since the key pastes go to the focused edit.
  void init() { QVERIFY(testing::ShowMainWindow(form_, testing::Shown::kActive)); }

  void cleanup() { testing::EndWindowTest(form_, watchdog_); }

  // Four edits by two paste keys by five texts give forty rows, named like 2 LF into Edit1 by
  // Ctrl+V.
  void PasteKeysKeepTheFirstLine_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const struct {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
    const struct {
      const char* name;
      QString pasted;
      QString kept;
    } texts[] = {{"2 LF", u"2\n"_qs, u"2"_qs},
                 {"2 CR LF", u"2\r\n"_qs, u"2"_qs},
                 {"two lines", u"1.5\n2.5"_qs, u"1.5"_qs},
                 {"line separator", u"3\u20284"_qs, u"3"_qs},
                 {"one line", u"-1.5E3"_qs, u"-1.5E3"_qs}};
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
      for (const auto& key : keys) {
        for (const auto& text : texts) {
          QTest::addRow("%s into %s by %s", text.name, edit, key.name)
              << QString::fromLatin1(edit) << int{key.key}
              << static_cast<int>(key.modifiers.toInt()) << text.pasted << text.kept;
        }
      }
    }
  }
  void PasteKeysKeepTheFirstLine() {
    QFETCH(QString, edit);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    auto* const field = form_->findChild<QLineEdit*>(edit);
    if (field == nullptr) QFAIL("no such edit");
    // Cleared first, since Edit2 starts with 0 and the row's kept text is the whole field.
    field->clear();
    field->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(field, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text(), kept);
    // The clipboard keeps what was copied.
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
  }

  // A paste goes where the edit's cursor is, replacing a selection.
  void APasteGoesToTheCursor() {
    form_->Edit4->setFocus();
    form_->Edit4->setText(u"12"_qs);
    form_->Edit4->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(u"5\n6"_qs);
    QTest::keyClick(form_->Edit4, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Edit4->text(), u"152"_qs);
    QCOMPARE(form_->Edit4->cursorPosition(), 2);
    // Over the whole selection only 7, the line before CR LF, is pasted.
    form_->Edit4->selectAll();
    QGuiApplication::clipboard()->setText(u"7\r\n8"_qs);
    QTest::keyClick(form_->Edit4, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Edit4->text(), u"7"_qs);
    // A text that is only a line break pastes nothing over the selection.
    form_->Edit4->selectAll();
    QGuiApplication::clipboard()->setText(u"\n9"_qs);
    QTest::keyClick(form_->Edit4, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Edit4->text(), QString());
    // Undo takes the paste back.
    QTest::keyClick(form_->Edit4, Qt::Key_Z, Qt::ControlModifier);
    // Undo restores 7, so the emptying paste was one undoable edit over the selection.
    QCOMPARE(form_->Edit4->text(), u"7"_qs);
  }

  void TheContextMenusPasteKeepsTheFirstLine_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("2 LF") << u"2\n"_qs << u"2"_qs;
    QTest::newRow("2 CR LF") << u"2\r\n"_qs << u"2"_qs;
    QTest::newRow("two lines") << u"1.5\n2.5"_qs << u"1.5"_qs;
  }
  // Opens each edit's context menu by sending the event directly, finds the menu by the object
  // name qt_edit_menu among the edit's children, and triggers its Paste action.
  void TheContextMenusPasteKeepsTheFirstLine() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    for (QLineEdit* edit : Edits()) {
      edit->clear();
      QGuiApplication::clipboard()->setText(pasted);
      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                              edit->mapToGlobal(QPoint(5, 5)));
      QCoreApplication::sendEvent(edit, &event);
      auto* const menu = edit->findChild<QMenu*>(u"qt_edit_menu"_qs);
      if (menu == nullptr) QFAIL("no context menu");
      QAction* paste = nullptr;
      for (QAction* action : menu->actions()) {
        // Matched by prefix of the translated text, since the action's text may carry its shortcut
        // after it.
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
      }
      if (paste == nullptr) QFAIL("no Paste in the context menu");
      // Paste is enabled here since the edit is writable and the clipboard holds text.
      QVERIFY(paste->isEnabled());
      paste->trigger();
      menu->close();
      QCOMPARE(edit->text(), kept);
      // Deleted so that in the next row findChild cannot return this menu instead of the new one.
      delete menu;
    }
  }

  // Only pastes are cut: a text the program sets, line breaks and all,
  // stays whole, and typing goes on after it.
  void SetAndTypedTextsStayWhole() {
    for (QLineEdit* edit : Edits()) {
      edit->setText(u"1\n2"_qs);
      edit->setFocus();
      // end(false) puts the cursor after the text without selecting, so the typing appends rather
      // than replaces.
      edit->end(false);
      QTest::keyClicks(edit, u"3 4"_qs);
      QCOMPARE(edit->text(), u"1\n23 4"_qs);
    }
  }

  // Cases for PastedLine itself: the text up to the first break is kept, and U+2029 counts as a
  // break like LF, CR LF and U+2028 above. Surrogates, paired or not, and a NUL before the break
  // are kept unchanged.
  void PastedLineKeepsTheCharactersBeforeTheBreak_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("no break") << u"Корень"_qs << u"Корень"_qs;
    QTest::newRow("pair before the break") << u"\U0001D400\n"_qs << u"\U0001D400"_qs;
    QTest::newRow("unpaired surrogate before the break")
        << QString(QChar(0xD800)) + u"5\r\n"_qs << QString(QChar(0xD800)) + u"5"_qs;
    QTest::newRow("unpaired surrogate, no break")
        << QString(QChar(0xDC00)) + u"5"_qs << QString(QChar(0xDC00)) + u"5"_qs;
    // _qs keeps the NUL, so the kept text is 1 and a NUL, two characters.
    QTest::newRow("NUL before the break") << u"1\0\n2"_qs << u"1\0"_qs;
    QTest::newRow("paragraph separator") << u"a\u2029b"_qs << u"a"_qs;
  }
  void PastedLineKeepsTheCharactersBeforeTheBreak() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QCOMPARE(PastedLine(pasted), kept);
  }

 private:
  [[nodiscard]] QList<QLineEdit*> Edits() const {
    return {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4};
  }

  testing::ModalWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::SingleLinePasteTest)
#include "single_line_paste_test.moc"
