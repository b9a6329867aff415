#include "ui/main_window.h"

#include <QEvent>
#include <QRect>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "core/run_command.h"
#include "shell_common/main_window_form.h"
#include "ui/application.h"
#include "ui/click_bindings.h"
#include "ui/designed_form.h"
#include "ui/field_boundary.h"
#include "ui/single_line_paste.h"
#include "ui/window_placement.h"

namespace newton {
namespace {

// The Run command's view of the four edits: UTF-8 texts, read and replaced
// whole.
class EditFields final : public FieldAccess {
 public:
  EditFields(TEdit* edit1, TEdit* edit2, TEdit* edit3, TEdit* edit4)
      : edits_{edit1, edit2, edit3, edit4} {}

  [[nodiscard]] std::string GetText(Field field) const override {
    return Edit(field)->text().toUtf8().toStdString();
  }

  void SetText(Field field, std::string_view text) override {
    Edit(field)->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

 private:
  [[nodiscard]] TEdit* Edit(Field field) const {
    return edits_[static_cast<std::size_t>(field)];  // NOLINT(*-constant-array-index)
  }

  TEdit* edits_[4];
};

}  // namespace

template <typename Control>
Control* TForm1::Member(const char* name) const {
  const auto found = controls_.find(name);
  auto* control = found != controls_.end() ? qobject_cast<Control*>(found->second) : nullptr;
  if (control == nullptr) {
    throw FormError("the form " + objectName().toStdString() + " lacks the control " + name);
  }
  return control;
}

TForm1::TForm1(TApplication& application) : TForm1(application, MainWindowForm()) {}

TForm1::TForm1(TApplication& application, const FormDescription& form)
    : application_(application),
      color_(FormColor(form)),
      controls_(BuildDesignedForm(*this, form)),
      Label1(Member<TLabel>("Label1")),
      Label2(Member<TLabel>("Label2")),
      Label3(Member<TLabel>("Label3")),
      Label4(Member<TLabel>("Label4")),
      Label5(Member<TLabel>("Label5")),
      Edit1(Member<TEdit>("Edit1")),
      Edit2(Member<TEdit>("Edit2")),
      Edit3(Member<TEdit>("Edit3")),
      Edit4(Member<TEdit>("Edit4")),
      Button1(Member<TButton>("Button1")),
      Button2(Member<TButton>("Button2")) {
  const std::set<std::string> members = {"Label1", "Label2", "Label3", "Label4",  "Label5", "Edit1",
                                         "Edit2",  "Edit3",  "Edit4",  "Button1", "Button2"};
  for (const auto& [name, control] : controls_) {
    if (!members.contains(name)) {
      throw FormError("the form's control " + name + " is not a control of " + form.class_name);
    }
  }
  // A single-line edit takes only the first line of a pasted text, and
  // stands out from the form in every palette.
  for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
    KeepFirstLineOfPastes(*edit);
    DrawBoundary(*edit);
  }
  ConnectClickHandlers(
      form, controls_,
      {{"Button1Click", [this] { Button1Click(); }}, {"Button2Click", [this] { Button2Click(); }}},
      [&application](const Handler& handler) { application.HandleEvent(handler); });
  // Task bars that label a window by its icon name show the application's
  // title, as its task bar button does; the caption stays the form's.
  setWindowIconText(application.Title());
  designed_size_ = size();
  // The designed place where the whole frame fits the screen's work area
  // there; else the nearest place where it does.
  designed_position_ = PlacedOnScreen(QRect(pos(), designed_size_));
  move(designed_position_);
  awaiting_frame_ = true;
}

TForm1::~TForm1() = default;

// Not const: it rewrites the window's fields.
void TForm1::Button1Click() {  // NOLINT(readability-make-member-function-const)
  EditFields fields(Edit1, Edit2, Edit3, Edit4);
  RunCommand(fields, application_.Separator());
}

void TForm1::Button2Click() { close(); }

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The window's colour follows the palette's, as its controls' do.
  if (event->type() == QEvent::ApplicationPaletteChange) ApplyFormColor(*this, color_);
  // The designed size includes the frame, whose borders are known only once
  // a window manager has framed the window: the inner area is then shrunk
  // by them, once, so that the frame comes to the designed size. With no
  // window manager there is no frame and the inner area keeps that size.
  const QEvent::Type type = event->type();
  if (awaiting_frame_ && isWindow() &&
      (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) {
      awaiting_frame_ = false;
      resize(designed_size_ - frame);
      move(designed_position_);
    }
  }
  return handled;
}

}  // namespace newton
