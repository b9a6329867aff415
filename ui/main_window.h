#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <QWidget>
#include <map>
#include <string>

#include "shell_common/form_model.h"
#include "shell_common/main_window_form.h"

namespace newton {

class TApplication;

// The kinds of control the form holds.
using TLabel = QLabel;
using TEdit = QLineEdit;
using TButton = QPushButton;

// The program's one window. Its place, layout, captions, fonts, colour, tab
// order and which handler each button calls come from its form description,
// main_window.ui, compiled into the program at build time, with the members
// that hold the controls by their names (Label1 ... Button2); the class
// adds the two handlers.
class TForm1 : public QWidget, public TForm1Controls<TLabel*, TEdit*, TButton*> {
  Q_OBJECT

 public:
  // Creates the window and its controls from the form description and binds
  // the buttons' handlers through the application's guard. Throws FormError
  // when the description does not fit the class.
  explicit TForm1(TApplication& application);
  TForm1(TApplication& application, const FormDescription& form);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Performs the Run command on the four edits; an error leaves it.
  void Button1Click();
  // Closes the window as its frame's close button does.
  void Button2Click();

 protected:
  bool event(QEvent* event) override;

 private:
  // Declared before controls_: the window gets events in event() while it
  // is built. The outer size the form was designed at, frame included, and
  // where that frame stands: the designed place, moved onto the screen
  // where the frame would leave it (PlacedOnScreen).
  QSize designed_size_;
  QPoint designed_position_;
  // Set once the window is built, until its frame has been fitted.
  bool awaiting_frame_ = false;
  TApplication& application_;
  SystemColor color_;
  std::map<std::string, QWidget*> controls_;  // by name; children of the window
};

}  // namespace newton
