#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

namespace newton {

// The box that shows an error: the application title as caption, the text,
// the critical icon and one OK button, modal to the whole application and a
// dialog of its parent window, over which the window system places it. It
// shows BreakableText of the text shortened as every error box shortens it
// (ShortenedText, shell_common/shown_text.h), which it wraps within its
// width. Ctrl+C copies its caption and its whole text to the clipboard, as
// message boxes do on Windows (ErrorBoxCopyText). Its frame is a message
// box's: a title and a close button, no minimising or maximising, a size the
// user cannot change.
class ErrorBox : public QMessageBox {
  Q_OBJECT

 public:
  ErrorBox(const QString& title, const QString& text, QWidget* parent = nullptr);

  // What Ctrl+C puts on the clipboard: ErrorBoxCopyText of the caption, the
  // whole text and the buttons' captions.
  [[nodiscard]] QString ClipboardText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A message box is never minimised: a window manager that minimises it
  // anyway (openbox offers it for every dialog, and minimises the window
  // it belongs to with it) or a decoration's minimise button has it shown
  // again, and its window with it.
  void changeEvent(QEvent* event) override;

 private:
  QString whole_text_;
};

// The text with a zero-width space between every two characters of each run
// of more than kLongestUnbrokenRun characters that holds no place where a
// line may break (the spaces that end a run aside), so that the box can wrap
// a long quoted field text anywhere instead of running it past its edge.
// Shorter runs, such as the words of a message, stay whole: at
// kLongestUnbrokenRun characters, even of the widest kind, a run is narrower
// than any screen. No character is split, nor a surrogate pair.
inline constexpr qsizetype kLongestUnbrokenRun = 20;
QString BreakableText(const QString& text);

// Shows an ErrorBox and returns when the user has dismissed it. Its parent
// is the active window, whose handler failed, or else the application's
// shown window; on Wayland, where the compositor places windows, that makes
// it the window's dialog rather than a window of its own.
void ShowErrorBox(const QString& title, const QString& text);

}  // namespace newton
