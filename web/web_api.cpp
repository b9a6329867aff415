// What the web page asks of the program, as plain functions over UTF-16
// texts in the module's memory: the page's script hands the DOM's texts in
// and takes the results out, and everything else (the Run command, the
// title and full-stop rules, the shortening of long error texts, the
// first-line rule for pasted text, the binding of the form's buttons to their
// handlers by name, what Ctrl+C copies from the error box) is the same C++
// the desktop windows run.
//
// A text goes in through newton_input(units), which returns where the
// script writes that many UTF-16 units; a text comes out of newton_output()
// with the length the call that made it returned.

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/decimal_separator.h"
#include "core/run_command.h"
#include "numerics/fp_environment.h"
#include "shell_common/application_title.h"
#include "shell_common/error_text.h"
#include "shell_common/form_model.h"
#include "shell_common/main_window_form.h"
#include "shell_common/pasted_text.h"
#include "shell_common/shown_text.h"
#include "shell_common/utf8.h"

namespace newton {
namespace {

// The window's four fields as the page last handed them in; a press writes
// its results here, and tells the page which fields it wrote.
class PageFields final : public FieldAccess {
 public:
  [[nodiscard]] std::string GetText(Field field) const override { return texts_.at(Index(field)); }
  void SetText(Field field, std::string_view text) override {
    texts_.at(Index(field)) = text;
    written_ |= 1U << Index(field);
  }

  void Put(std::size_t index, std::string text) { texts_.at(index) = std::move(text); }
  [[nodiscard]] const std::string& Text(std::size_t index) const { return texts_.at(index); }
  unsigned TakeWritten() { return std::exchange(written_, 0U); }

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

  std::array<std::string, 4> texts_;
  unsigned written_ = 0;
};

struct Page {
  PageFields fields;
  DecimalSeparator separator;
  std::u16string input;
  std::u16string output;
  std::string error;                        // the last failed press's error box text, UTF-8
  std::array<std::u16string, 3> box;        // the error box's caption, text and button
  std::map<std::string, Handler> handlers;  // the page's click handlers, by name
};

Page& ThePage() {
  static Page page;
  return page;
}

std::string Input() { return Utf16ToUtf8(ThePage().input); }

std::size_t Output(std::u16string text) {
  ThePage().output = std::move(text);
  return ThePage().output.size();
}

}  // namespace
}  // namespace newton

extern "C" {

// Called once before anything else.
EMSCRIPTEN_KEEPALIVE void newton_start() { newton::numerics::InitFloatingPointEnvironment(); }

// Room for a text of `units` UTF-16 units, which the next call takes in.
// Null when the text does not fit in memory.
EMSCRIPTEN_KEEPALIVE char16_t* newton_input(std::size_t units) {
  try {
    std::u16string& input = newton::ThePage().input;
    input.assign(units, u'\0');
    return input.data();
  } catch (const std::exception&) {
    newton::ThePage().input.clear();
    newton::ThePage().input.shrink_to_fit();
    return nullptr;
  }
}

EMSCRIPTEN_KEEPALIVE const char16_t* newton_output() { return newton::ThePage().output.data(); }

// The input as field 0 to 3 (Edit1 to Edit4).
EMSCRIPTEN_KEEPALIVE void newton_set_field(int field) {
  newton::ThePage().fields.Put(static_cast<std::size_t>(field), newton::Input());
}

// The input as the browser language's decimal separator.
EMSCRIPTEN_KEEPALIVE void newton_set_separator() {
  newton::ThePage().separator = newton::DecimalSeparator::FromLocale(newton::Input());
}

// One press of Run on the fields handed in. Returns the fields it wrote,
// bit i for field i, or -1 when it failed: then no field is written and
// newton_error_text gives the error box's text.
EMSCRIPTEN_KEEPALIVE int newton_run() {
  newton::Page& page = newton::ThePage();
  try {
    newton::RunCommand(page.fields, page.separator);
    return static_cast<int>(page.fields.TakeWritten());
  } catch (const std::exception& error) {
    page.fields.TakeWritten();
    try {
      page.error = newton::ErrorBoxText(newton::ErrorMessage(error));
    } catch (const std::exception& again) {
      page.error = again.what();
    }
    return -1;
  }
}

// Field 0 to 3 as it stands, into the output.
EMSCRIPTEN_KEEPALIVE std::size_t newton_field(int field) {
  return newton::Output(
      newton::Utf8ToUtf16(newton::ThePage().fields.Text(static_cast<std::size_t>(field))));
}

// The last failed press's error box text into the output: whole (what
// Ctrl+C copies) or shortened to what the box shows.
EMSCRIPTEN_KEEPALIVE std::size_t newton_error_text(int shortened) {
  std::u16string text = newton::Utf8ToUtf16(newton::ThePage().error);
  return newton::Output(shortened != 0 ? newton::ShortenedText(text) : std::move(text));
}

// What a field keeps of the input pasted into it, into the output.
EMSCRIPTEN_KEEPALIVE std::size_t newton_pasted_text() {
  return newton::Output(newton::Utf8ToUtf16(newton::PastedText(newton::Input())));
}

// The application title for the program file named by the input, into the
// output.
EMSCRIPTEN_KEEPALIVE std::size_t newton_application_title() {
  return newton::Output(newton::Utf8ToUtf16(newton::ApplicationTitle(newton::Input())));
}

// The input as the name of one of the page's click handlers.
EMSCRIPTEN_KEEPALIVE void newton_add_click_handler() {
  newton::ThePage().handlers.emplace(newton::Input(), newton::Handler());
}

// Binds the form's buttons to the page's click handlers by name, as every
// window binds them (BindClickHandlers). Into the output: each bound
// button's name and its handler's, a tab apart, one pair a line; returns
// its length. When the form does not fit the handlers, the output is why,
// and the result is minus its length, less one.
EMSCRIPTEN_KEEPALIVE int newton_click_bindings() {
  const newton::FormDescription form = newton::MainWindowForm();
  try {
    std::string pairs;
    for (const auto& [button, handler] :
         newton::BindClickHandlers(form, newton::ThePage().handlers)) {
      if (!pairs.empty()) pairs += '\n';
      pairs += button + '\t' + form.Control(button).on_click;
    }
    return static_cast<int>(newton::Output(newton::Utf8ToUtf16(pairs)));
  } catch (const std::exception& error) {
    return -static_cast<int>(newton::Output(newton::Utf8ToUtf16(error.what()))) - 1;
  }
}

// The input as the shown error box's caption (part 0), whole text (part 1)
// or button (part 2).
EMSCRIPTEN_KEEPALIVE void newton_set_box(int part) {
  newton::ThePage().box.at(static_cast<std::size_t>(part)) = newton::Utf8ToUtf16(newton::Input());
}

// What Ctrl+C copies from the error box, into the output.
EMSCRIPTEN_KEEPALIVE std::size_t newton_box_copy_text() {
  const std::array<std::u16string, 3>& box = newton::ThePage().box;
  return newton::Output(newton::ErrorBoxCopyText(box[0], box[1], {box[2]}));
}

}  // extern "C"
