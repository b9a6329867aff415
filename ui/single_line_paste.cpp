#include "ui/single_line_paste.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <string>

#include "shell_common/pasted_text.h"

namespace newton {
namespace {

// Watches one edit for the ways a text is pasted into it, and pastes the
// first line itself instead of letting the edit paste the whole text.
class PasteFilter final : public QObject {
 public:
  explicit PasteFilter(QLineEdit& edit) : QObject(&edit), edit_(edit) {
    edit.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &edit_ || edit_.isReadOnly()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return OnKeyPress(*static_cast<QKeyEvent*>(event));
      case QEvent::ContextMenu:
        return OnContextMenu(*static_cast<QContextMenuEvent*>(event));
      case QEvent::MouseButtonRelease:
        return OnMouseRelease(*static_cast<QMouseEvent*>(event));
      default:
        return false;
    }
  }

 private:
  // Pastes as the edit would, but only the first line.
  void Paste(QClipboard::Mode mode) {
    const QString line = PastedLine(QGuiApplication::clipboard()->text(mode));
    if (!line.isEmpty() || edit_.hasSelectedText()) edit_.insert(line);
  }

  bool OnKeyPress(const QKeyEvent& key) {
    if (!key.matches(QKeySequence::Paste)) return false;
    // Where the system keeps a selection, Ctrl+Shift+Insert pastes it.
    const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                           key.key() == Qt::Key_Insert &&
                           key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
    return true;
  }

  // The edit's own menu, with its Paste bound here instead of to the edit.
  bool OnContextMenu(const QContextMenuEvent& event) {
    if (edit_.contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    QMenu* const menu = edit_.createStandardContextMenu();
    if (menu == nullptr) return false;
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
      if (!action->text().startsWith(paste)) continue;
      disconnect(action, nullptr, &edit_, nullptr);
      connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
    return true;
  }

  bool OnMouseRelease(const QMouseEvent& event) {
    if (event.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
      return false;
    }
    edit_.deselect();
    Paste(QClipboard::Selection);
    return true;
  }

  QLineEdit& edit_;
};

}  // namespace

QString PastedLine(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::string line = PastedText(std::string_view(utf8.constData(), utf8.size()));
  if (line.size() == static_cast<std::size_t>(utf8.size())) return text;
  // UTF-8 and back keeps the number of UTF-16 units, an unpaired surrogate
  // turning into one U+FFFD: the kept line is that many units of the text.
  return text.left(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).size());
}

void KeepFirstLineOfPastes(QLineEdit& edit) { new PasteFilter(edit); }

}  // namespace newton
