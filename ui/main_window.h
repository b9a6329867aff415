#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QWidget>
#include <memory>

namespace newton {

namespace Ui {
class TForm1;
}  // namespace Ui

class TApplication;

// The kinds of control the form holds.
using TLabel = QLabel;
using TEdit = QLineEdit;
using TButton = QPushButton;

// The program's one window. Its layout, captions, fonts, tab order and which
// handler each button calls come from its form description, main_window.ui;
// the class holds the controls by their names and the two handlers.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Creates the window from its form description and binds the buttons'
  // handlers through the application's guard.
  explicit TForm1(TApplication& application);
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
  // Declared before ui_: the form sends events to event() while it loads.
  // The outer size the form was designed at, frame included.
  QSize designed_size_;
  // Set once the window is built, until its frame has been fitted.
  bool awaiting_frame_ = false;
  TApplication& application_;
  std::unique_ptr<Ui::TForm1> ui_;

 public:
  TLabel* const Label1;
  TLabel* const Label2;
  TLabel* const Label3;
  TLabel* const Label4;
  TLabel* const Label5;
  TEdit* const Edit1;
  TEdit* const Edit2;
  TEdit* const Edit3;
  TEdit* const Edit4;
  TButton* const Button1;
  TButton* const Button2;
};

}  // namespace newton
