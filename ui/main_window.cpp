#include "ui/main_window.h"

#include <QEvent>
#include <QPoint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/run_command.h"
#include "ui/application.h"
#include "ui/click_bindings.h"
#include "ui/designed_form.h"
#include "ui/single_line_paste.h"
#include "ui_main_window.h"

namespace newton {
namespace {

// Where the window's frame stands on the screen. A form description holds
// only the window's size, so the position is set here.
constexpr QPoint kFramePosition(269, 64);

std::unique_ptr<Ui::TForm1> LoadForm(QWidget* form) {
  auto ui = std::make_unique<Ui::TForm1>();
  ui->setupUi(form);
  return ui;
}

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

TForm1::TForm1(TApplication& application)
    : application_(application),
      ui_(LoadForm(this)),
      Label1(ui_->Label1),
      Label2(ui_->Label2),
      Label3(ui_->Label3),
      Label4(ui_->Label4),
      Label5(ui_->Label5),
      Edit1(ui_->Edit1),
      Edit2(ui_->Edit2),
      Edit3(ui_->Edit3),
      Edit4(ui_->Edit4),
      Button1(ui_->Button1),
      Button2(ui_->Button2) {
  ApplyDesignedFonts(*this);
  ApplyFormColor(*this);
  // Labels size themselves to their text, growing from their designed
  // top-left corner, so that a substituted font is never clipped.
  for (TLabel* label : {Label1, Label2, Label3, Label4, Label5}) label->adjustSize();
  // A single-line edit takes only the first line of a pasted text.
  for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4}) KeepFirstLineOfPastes(*edit);
  BindClickHandlers(*this,
                    {{QStringLiteral("Button1Click"), [this] { Button1Click(); }},
                     {QStringLiteral("Button2Click"), [this] { Button2Click(); }}},
                    [&application](const Handler& handler) { application.HandleEvent(handler); });
  // Task bars that label a window by its icon name show the application's
  // title, as its task bar button does; the caption stays the form's.
  setWindowIconText(application.Title());
  designed_size_ = size();
  move(kFramePosition);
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
  if (event->type() == QEvent::ApplicationPaletteChange) ApplyFormColor(*this);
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
      move(kFramePosition);
    }
  }
  return handled;
}

}  // namespace newton
