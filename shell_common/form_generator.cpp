// Compiles a Qt Designer form into C++: a function that returns the form's
// description, which the Win32 window is built from. Run at build time, so
// that the one form file makes both windows.
//
//   form_generator FORM.ui OUTPUT.cpp FUNCTION
//
// OUTPUT.cpp defines newton::FormDescription newton::FUNCTION().

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell_common/designer_form.h"
#include "shell_common/form_model.h"

namespace newton {
namespace {

// A C++ string literal of UTF-8 bytes that any compiler reads the same
// whatever its source character set: every byte outside printable ASCII,
// and the quote and backslash, as a three-digit octal escape (which, unlike
// a hex escape, cannot run on into the next character).
std::string Literal(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
      literal += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      literal += escape;
    }
  }
  return literal + "\"";
}

std::string Rect(const DesignedRect& rect) {
  return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.width) + ", " + std::to_string(rect.height) + "}";
}

std::string Font(const DesignedFont& font) {
  return "{" + Literal(font.family) + ", " + std::to_string(font.point_size) + "}";
}

std::string Kind(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
      return "ControlKind::kLabel";
    case ControlKind::kEdit:
      return "ControlKind::kEdit";
    case ControlKind::kButton:
      return "ControlKind::kButton";
  }
  return {};
}

std::string Generate(const FormDescription& form, std::string_view function,
                     std::string_view source) {
  std::ostringstream out;
  out << "// Written by form_generator from " << source << ": edit the form, not this file.\n"
      << "#include \"shell_common/form_model.h\"\n\n"
      << "namespace newton {\n\n"
      << "FormDescription " << function << "() {\n"
      << "  FormDescription form;\n"
      << "  form.class_name = " << Literal(form.class_name) << ";\n"
      << "  form.name = " << Literal(form.name) << ";\n"
      << "  form.caption = " << Literal(form.caption) << ";\n"
      << "  form.geometry = " << Rect(form.geometry) << ";\n"
      << "  form.font = " << Font(form.font) << ";\n"
      << "  form.pixels_per_inch = " << form.pixels_per_inch << ";\n"
      << "  form.color = " << Literal(form.color) << ";\n"
      << "  form.controls.reserve(" << form.controls.size() << ");\n";
  for (const ControlDescription& control : form.controls) {
    out << "  form.controls.push_back({" << Kind(control.kind) << ", " << Literal(control.name)
        << ", " << Rect(control.geometry) << ", " << Literal(control.text) << ", ";
    if (control.font) {
      out << "DesignedFont" << Font(*control.font);
    } else {
      out << "std::nullopt";
    }
    out << ", " << Literal(control.on_click) << ", " << Literal(control.accessible_name) << "});\n";
  }
  out << "  form.tab_order = {";
  for (std::size_t i = 0; i < form.tab_order.size(); ++i) {
    out << (i == 0 ? "" : ", ") << Literal(form.tab_order[i]);
  }
  out << "};\n"
      << "  return form;\n"
      << "}\n\n"
      << "}  // namespace newton\n";
  return out.str();
}

}  // namespace
}  // namespace newton

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: form_generator FORM.ui OUTPUT.cpp FUNCTION\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view path = argv[1];
    const std::string_view source = path.substr(path.find_last_of("/\\") + 1);
    const std::string code = newton::Generate(newton::ReadDesignerForm(xml), argv[3], source);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << code;
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "form_generator: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
