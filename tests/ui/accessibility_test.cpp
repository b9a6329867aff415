#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTest>
#include <QWidget>
#include <memory>

#include "tests/ui/gui_test.h"
#include "ui/main_window.h"

namespace newton {
namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The objects behind the interfaces of a list of relations, each with the
// relation it is said to have.
QList<QPair<QObject*, QAccessible::Relation>> Objects(const Relations& relations) {
  QList<QPair<QObject*, QAccessible::Relation>> objects;
  for (const auto& [interface, relation] : relations) {
    objects.append({interface != nullptr ? interface->object() : nullptr, relation});
  }
  return objects;
}

}  // namespace

// What a screen reader learns of the window: each field is announced by its
// label's caption, and each label says which field it labels.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(testing::ShowMainWindow(form_, testing::Shown::kExposed)); }

  void cleanup() { testing::EndWindowTest(form_, watchdog_); }

  void EachFieldIsNamedAndLabelledByItsLabel_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Edit1") << u"Edit1"_qs << u"Label2"_qs << u"Параметр \u0410"_qs;
    QTest::newRow("Edit2") << u"Edit2"_qs << u"Label3"_qs << u"Номер Итерации"_qs;
    QTest::newRow("Edit3") << u"Edit3"_qs << u"Label4"_qs << u"Погрешность"_qs;
    QTest::newRow("Edit4") << u"Edit4"_qs << u"Label5"_qs << u"Корень уравнения"_qs;
  }
  void EachFieldIsNamedAndLabelledByItsLabel() {
    QFETCH(QString, edit);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    auto* const field = form_->findChild<QLineEdit*>(edit);
    auto* const text = form_->findChild<QLabel*>(label);
    QVERIFY(field != nullptr);
    QVERIFY(text != nullptr);

    // The label shows its caption as it stands: no mnemonic, no shortcut.
    QCOMPARE(text->text(), caption);
    QCOMPARE(text->buddy(), field);

    QAccessibleInterface* const field_interface = QAccessible::queryAccessibleInterface(field);
    if (field_interface == nullptr) QFAIL("no accessible interface");
    QVERIFY(field_interface->isValid());
    QCOMPARE(field_interface->role(), QAccessible::EditableText);
    QCOMPARE(field->accessibleName(), caption);
    QCOMPARE(field_interface->text(QAccessible::Name), text->text());

    // The field's label is the label, and the label labels the field.
    const QList<QPair<QObject*, QAccessible::Relation>> labels =
        Objects(field_interface->relations(QAccessible::Label));
    QCOMPARE(labels, (QList<QPair<QObject*, QAccessible::Relation>>{{text, QAccessible::Label}}));
    QAccessibleInterface* const label_interface = QAccessible::queryAccessibleInterface(text);
    if (label_interface == nullptr) QFAIL("no accessible interface");
    QVERIFY(label_interface->isValid());
    QCOMPARE(label_interface->text(QAccessible::Name), caption);
    const QList<QPair<QObject*, QAccessible::Relation>> labelled =
        Objects(label_interface->relations(QAccessible::Labelled));
    QCOMPARE(labelled,
             (QList<QPair<QObject*, QAccessible::Relation>>{{field, QAccessible::Labelled}}));
  }

  void TheHeadingAndTheButtonsLabelNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Label1") << u"Label1"_qs;
    QTest::newRow("Button1") << u"Button1"_qs;
    QTest::newRow("Button2") << u"Button2"_qs;
  }
  void TheHeadingAndTheButtonsLabelNothing() {
    QFETCH(QString, name);
    auto* const control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QAccessibleInterface* const interface = QAccessible::queryAccessibleInterface(control);
    if (interface == nullptr) QFAIL("no accessible interface");
    QVERIFY(interface->isValid());
    QVERIFY(interface->relations(QAccessible::Labelled).isEmpty());
    QVERIFY(interface->relations(QAccessible::Label).isEmpty());
    if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->buddy(), nullptr);
  }

  // A caption with a mnemonic ('&') would show it underlined and take its
  // letter with Alt from the fields once the label has a buddy.
  void NoLabelHasAMnemonic() {
    const QList<QLabel*> labels = form_->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 5);
    for (const QLabel* label : labels) {
      QVERIFY2(!label->text().contains(u'&'), qPrintable(label->objectName()));
    }
  }

  // The window is announced as a frame, as a desktop application's main
  // window is, not as the filler a plain widget would be.
  void TheWindowIsAFrame() {
    QAccessibleInterface* const interface = QAccessible::queryAccessibleInterface(form_.get());
    if (interface == nullptr) QFAIL("no accessible interface");
    QVERIFY(interface->isValid());
    QCOMPARE(interface->role(), QAccessible::Window);
    QCOMPARE(interface->text(QAccessible::Name), u"Form1"_qs);
    QCOMPARE(interface->childCount(), 11);
    QVERIFY(!interface->state().modal);
  }

  // A failed press's box is a modal alert of the window, named by its
  // caption and described by its whole text.
  void TheErrorBoxIsAModalAlertOfTheWindow() {
    bool seen = false;
    watchdog_.ExpectModal([&](QWidget* modal) {
      seen = true;
      QCOMPARE(modal->parentWidget(), form_.get());
      QAccessibleInterface* const interface = QAccessible::queryAccessibleInterface(modal);
      if (interface == nullptr) QFAIL("no accessible interface");
      QVERIFY(interface->isValid());
      QCOMPARE(interface->role(), QAccessible::AlertMessage);
      QVERIFY(interface->state().modal);
      QCOMPARE(interface->text(QAccessible::Name), testing::Application().Title());
      QCOMPARE(interface->text(QAccessible::Description),
               u"'"_qs + QString(30, u'9') + u"x' is not a valid integer value."_qs);
      modal->close();
    });
    form_->Edit1->setText(u"2"_qs);
    form_->Edit3->setText(u"0"_qs);
    form_->Edit4->setText(u"2"_qs);
    form_->Edit2->setText(QString(30, u'9') + u"x"_qs);
    form_->Button1->click();
    QVERIFY(seen);
  }

 private:
  testing::ModalWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace newton

NEWTON_GUI_TEST_MAIN(newton::AccessibilityTest)
#include "accessibility_test.moc"
