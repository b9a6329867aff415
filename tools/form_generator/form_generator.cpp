// Compiles a Qt Designer form at build time, so that the one form file makes
// every window: into C++, a function that returns the form's description,
// which the Qt and Win32 windows are built from, and a header that declares
// it and the form's controls as named members; or into the web page's
// markup. A form that says what the windows would not carry stops it with
// FORM.ui:LINE and what is wrong.
//
//   form_generator FORM.ui OUTPUT.cpp OUTPUT.h FUNCTION
//   form_generator --html FORM.ui PAGE.html.in OUTPUT.html STYLE.css.in OUTPUT.css
//
// OUTPUT.cpp defines newton::FormDescription newton::FUNCTION(), OUTPUT.h
// declares it and the class template CLASSControls (form_table.h). OUTPUT.html
// is PAGE.html.in with "@FORM_CAPTION@" replaced by the form's caption and
// "@FORM@" by the window: an element per control, named by the control, in
// tab order, with its caption, accessible name and click handler
// (data-onclick). OUTPUT.css is STYLE.css.in with "@FORM_STYLE@" replaced by
// where each control goes: its designed position and size in CSS pixels (a
// label at its position, sized to its caption) and its font.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/form_generator/designer_form.h"
#include "tools/form_generator/form_page.h"
#include "tools/form_generator/form_table.h"

namespace newton {
namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace
}  // namespace newton

int main(int argc, char** argv) {
  const bool html = argc == 7 && std::string_view(argv[1]) == "--html";
  if (argc != 5 && !html) {
    std::fprintf(stderr,
                 "usage: form_generator FORM.ui OUTPUT.cpp OUTPUT.h FUNCTION\n"
                 "       form_generator --html FORM.ui PAGE.html.in OUTPUT.html STYLE.css.in "
                 "OUTPUT.css\n");
    return 2;
  }
  const char* form_path = argv[html ? 2 : 1];
  try {
    const newton::FormDescription form =
        newton::ReadDesignerForm(newton::ReadFile(form_path), form_path);
    if (html) {
      newton::WriteFile(argv[4], newton::FormPage(form, newton::ReadFile(argv[3])));
      newton::WriteFile(argv[6], newton::FormStyle(form, newton::ReadFile(argv[5])));
    } else {
      const std::string_view path = form_path;
      const std::string_view source = path.substr(path.find_last_of("/\\") + 1);
      newton::WriteFile(argv[2], newton::FormTable(form, argv[4], source));
      newton::WriteFile(argv[3], newton::FormHeader(form, argv[4], source));
    }
  } catch (const newton::FormError& error) {
    // The form's faults are given as a compiler gives its errors: the form
    // file and the line first.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "form_generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
