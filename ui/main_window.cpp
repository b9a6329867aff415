#include "ui/main_window.h"

#include <QEvent>
#include <QRect>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/run_command.h"
#include "shell_common/form_controls.h"
#include "ui/application.h"
#include "ui/click_bindings.h"
#include "ui/designed_form.h"
#include "ui/field_boundary.h"
#include "ui/single_line_paste.h"
#include "ui/window_placement.h"

namespace newton {
namespace {

// An edit's text as the Run command reads and writes it, whole, in UTF-8.
struct EditText {
  static std::string Get(const TEdit* edit) { return edit->text().toUtf8().toStdString(); }
  static void Set(TEdit* edit, std::string_view text) {
    edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
};

}  // namespace

TForm1::TForm1(TApplication& application) : TForm1(application, MainWindowForm()) {}

TForm1::TForm1(TApplication& application, const FormDescription& form)
    : application_(application),
      color_(FormColor(form)),
      controls_(BuildDesignedForm(*this, form)) {
  // Each member is the widget made for its control, of its kind's class.
  BindControls(*this, form, [this](auto& member, const ControlDescription& control) {
    member = static_cast<std::remove_reference_t<decltype(member)>>(controls_.at(control.name));
  });
  // A single-line edit takes only the first line of a pasted text, and
  // stands out from the form in every palette.
  ForEachControl([](std::string_view /*name*/, ControlKind /*kind*/, auto* control) {
    if constexpr (std::is_same_v<decltype(control), TEdit*>) {
      KeepFirstLineOfPastes(*control);
      DrawBoundary(*control);
    }
  });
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
  FormFields<TForm1, EditText> fields(*this);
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
