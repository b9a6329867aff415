#include "ui/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace newton {

ErrorBox::ErrorBox(const QString& title, const QString& text, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, BreakableText(ShownText(text)), QMessageBox::Ok,
                  parent),
      whole_text_(text) {
  // The text quotes what the user typed: it is never markup.
  setTextFormat(Qt::PlainText);
  setWindowModality(Qt::ApplicationModal);
}

QString ErrorBox::ClipboardText() const {
  const QString rule = QStringLiteral("---------------------------\n");
  QString buttons;
  for (const QAbstractButton* button : this->buttons()) {
    if (!buttons.isEmpty()) buttons += QStringLiteral("   ");
    buttons += button->text().remove(u'&');
  }
  return rule + windowTitle() + u'\n' + rule + whole_text_ + u'\n' + rule + buttons + u'\n' + rule;
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(ClipboardText());
    return;
  }
  QMessageBox::keyPressEvent(event);
}

QString ShownText(const QString& text) {
  if (text.size() <= kMaxShownLength) return text;
  constexpr qsizetype kHead = kMaxShownLength / 2;
  constexpr qsizetype kTail = kMaxShownLength - kHead - 1;
  qsizetype head = kHead;
  qsizetype tail_start = text.size() - kTail;
  // Never split a surrogate pair.
  if (text.at(head - 1).isHighSurrogate()) --head;
  if (text.at(tail_start).isLowSurrogate()) ++tail_start;
  return text.left(head) + QChar(0x2026) + text.mid(tail_start);
}

QString BreakableText(const QString& text) {
  constexpr QChar kZeroWidthSpace(0x200B);
  const QStringView view(text);
  QString breakable;
  breakable.reserve(text.size());
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  qsizetype run_start = 0;
  for (qsizetype run_end = lines.toNextBoundary(); run_end > 0; run_end = lines.toNextBoundary()) {
    // Where the run's user-perceived characters meet, each kept whole. The
    // spaces that end a run need no break before them.
    QList<qsizetype> joints;
    characters.setPosition(run_start);
    for (qsizetype joint = characters.toNextBoundary(); joint > 0 && joint < run_end;
         joint = characters.toNextBoundary()) {
      if (!view.at(joint).isSpace()) joints.append(joint);
    }
    qsizetype start = run_start;
    if (joints.size() >= kLongestUnbrokenRun) {
      for (const qsizetype joint : joints) {
        breakable += view.sliced(start, joint - start);
        breakable += kZeroWidthSpace;
        start = joint;
      }
    }
    breakable += view.sliced(start, run_end - start);
    run_start = run_end;
  }
  return breakable;
}

namespace {

QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto shown = std::find_if(windows.cbegin(), windows.cend(), [](const QWidget* window) {
    return window->isVisible() && qobject_cast<const QMessageBox*>(window) == nullptr;
  });
  return shown != windows.cend() ? *shown : nullptr;
}

}  // namespace

void ShowErrorBox(const QString& title, const QString& text) {
  ErrorBox box(title, text, BoxParent());
  box.exec();
}

}  // namespace newton
