/*
 * Tests what the Qt window adds to the shared form: the translated texts Qt supplies itself, and
 * the texts taken from the form description. Before each test slot, init shows a fresh main window
 * into form_, and cleanup ends it with watchdog_. Each slot then reads the live widgets and
 * compares them with an outside source: an environment variable, or MainWindowForm().
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QtGlobal>
#include <memory>

#include "shell_common/main_window_form.h"
#include "tests/ui/gui_test.h"
#include "ui/main_window.h"

// Runs under the language the environment chooses: Qt's own texts, here an
// edit's context menu, are Qt's translations into it, NEWTON_CONTEXT_MENU
// (its items, "|" between them), while the window's texts stay the form's.
namespace newton {

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(testing::ShowMainWindow(form_, testing::Shown::kExposed)); }

  void cleanup() { testing::EndWindowTest(form_, watchdog_); }

  void AFieldsContextMenuIsInTheUsersLanguage() {
    // createStandardContextMenu hands back a new menu that the caller must delete, so the
    // unique_ptr owns it.
    const std::unique_ptr<QMenu> menu(form_->Edit1->createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions()) {
      // Keeps only the part before a tab, so "&Undo\tCtrl+Z" becomes "&Undo"; the mnemonic
      // ampersand stays.
      if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);
    }
    QCOMPARE(items.join(u'|'), qEnvironmentVariable("NEWTON_CONTEXT_MENU"));
  }

  void TheWindowsTextsAreTheForms() {
    const FormDescription& form = MainWindowForm();
    QCOMPARE(form_->windowTitle(), QString::fromStdString(form.caption));
    for (const ControlDescription& control : form.controls) {
      const auto* widget = form_->findChild<QWidget*>(QString::fromStdString(control.name));
      // Every described control must exist as a child object of that name.
      QVERIFY(widget != nullptr);
      QString text;
      // A widget of any other type leaves text empty, so its description's text must be empty too.
      if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
      if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) text = edit->text();
      if (const auto* button = qobject_cast<const QPushButton*>(widget)) text = button->text();
      QCOMPARE(text, QString::fromStdString(control.text));
      QCOMPARE(widget->accessibleName(), QString::fromStdString(control.accessible_name));
    }
  }

 private:
  testing::ModalWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::TranslationTest)
#include "translation_test.moc"
