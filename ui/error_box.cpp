/*
 * Shows errors in a message box. The constructor gives QMessageBox the shortened, breakable form
 * of the text and keeps the whole text for ClipboardText, which keyPressEvent puts on the
 * clipboard on the copy key. BreakableText walks line-break runs and grapheme boundaries to put
 * zero-width spaces into long runs. ShowErrorBox picks a parent with BoxParent and runs the box
 * modally until it is dismissed.
 */
#include "ui/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <string>
#include <vector>

#include "shell_common/shown_text.h"

namespace newton {
namespace {

QString Shortened(const QString& text) {
  return QString::fromStdU16String(ShortenedText(text.toStdU16String()));
}

}  // namespace

// The text is shortened before breaks are added, so zero-width spaces go only into what is shown.
// whole_text_ keeps the text unshortened and unbroken.
ErrorBox::ErrorBox(const QString& title, const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, BreakableText(Shortened(text)), QMessageBox::Ok,
                  parent),
      whole_text_(text) {
  // The text quotes what the user typed: it is never markup.
  setTextFormat(Qt::PlainText);
  // Blocks input to every window of the application, not only the parent.
  setWindowModality(Qt::ApplicationModal);
  // A message box's frame: a title and a close button, no minimising or
  // maximising, and a size the user cannot change.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

QString ErrorBox::ClipboardText() const {
  std::vector<std::u16string> buttons;
  for (const QAbstractButton* button : this->buttons()) {
    // Mnemonic ampersands are removed, so "&OK" is copied as "OK".
    buttons.push_back(button->text().remove(u'&').toStdU16String());
  }
  return QString::fromStdU16String(
      ErrorBoxCopyText(windowTitle().toStdU16String(), whole_text_.toStdU16String(), buttons));
}

void ErrorBox::changeEvent(QEvent* event) {
  QMessageBox::changeEvent(event);
  // The state is restored after the base class has handled the change, and the owner is restored
  // too if it was minimised along with the box.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (QWidget* owner = parentWidget(); owner != nullptr && owner->isMinimized()) {
      owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    }
  }
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
  // Only the platform's copy key is taken here; every other key keeps its message-box handling.
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(ClipboardText());
    return;
  }
  QMessageBox::keyPressEvent(event);
}

QString BreakableText(const QString& text) {
  constexpr QChar kZeroWidthSpace(0x200B);
  const QStringView view(text);
  QString breakable;
  breakable.reserve(text.size());
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  qsizetype run_start = 0;
  // Each span [run_start, run_end) between line-break opportunities is a run that cannot break
  // inside. toNextBoundary returns -1 past the end, which ends the loop.
  for (qsizetype run_end = lines.toNextBoundary(); run_end > 0; run_end = lines.toNextBoundary()) {
    // Where the run's user-perceived characters meet, each kept whole. The
    // spaces that end a run need no break before them.
    QList<qsizetype> joints;
    characters.setPosition(run_start);
    // Only grapheme boundaries strictly inside the run are counted; a boundary before a space is
    // skipped.
    for (qsizetype joint = characters.toNextBoundary(); joint > 0 && joint < run_end;
         joint = characters.toNextBoundary()) {
      if (!view.at(joint).isSpace()) joints.append(joint);
    }
    qsizetype start = run_start;
    // A run of 25 letters has 24 joints, so each of its first 24 letters is followed by a
    // zero-width space. "hello " has 4 joints (the one before the space is skipped) and is copied
    // whole.
    if (joints.size() >= kLongestUnbrokenRun) {
      for (const qsizetype joint : joints) {
        breakable += view.sliced(start, joint - start);
        breakable += kZeroWidthSpace;
        start = joint;
      }
    }
    // Appends the rest of the run after the last break, or the whole run when it got none.
    breakable += view.sliced(start, run_end - start);
    run_start = run_end;
  }
  return breakable;
}

namespace {

QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  const QWidgetList windows = QApplication::topLevelWidgets();
  // A visible message box is passed over, so another open error box never becomes the parent. With
  // no shown window the result is nullptr and the box stands alone.
  const auto shown = std::find_if(windows.cbegin(), windows.cend(), [](const QWidget* window) {
    return window->isVisible() && qobject_cast<const QMessageBox*>(window) == nullptr;
  });
  return shown != windows.cend() ? *shown : nullptr;
}

}  // namespace

void ShowErrorBox(const QString& title, const QString& text) {
  // The box lives on the stack. exec runs a nested event loop until the user dismisses the box,
  // which is then destroyed.
  ErrorBox box(title, text, BoxParent());
  box.exec();
}

}  // namespace newton
