/*
 * Turns a FormDescription back into C++ source text. FormTable writes a function whose body
 * rebuilds the same description field by field. FormHeader writes the header that declares that
 * function, along with a class template whose members are the controls. Both walk form.controls in
 * its stored order, and FormTable writes form.tab_order as it stands, so the generated code keeps
 * the description's order exactly. Each string field FormTable writes goes through Literal, so
 * texts in any UTF-8 come through byte for byte.
 */
#include "tools/form_generator/form_table.h"

#include <cstdio>
#include <sstream>
#include <string>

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
    // '?' is escaped as well, so a run of question marks can never be read as a trigraph by a
    // compiler that still reads them.
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
      literal += c;
    } else {
      char escape[5];
      // Three octal digits always fill the escape, and the backslash, the digits and the
      // terminator fit the five bytes: 0xC3 becomes \303 and a newline becomes \012. A digit that
      // follows in the text can therefore never be taken into the escape.
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      literal += escape;
    }
  }
  return literal + "\"";
}

std::string Rect(const DesignedRect& rect) {
  // Positions and sizes are written in the form's own designed pixels; nothing is scaled to
  // another resolution here.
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

// The template parameter that gives the type of a control of that kind.
std::string TypeParameter(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
      return "Label";
    case ControlKind::kEdit:
      return "Edit";
    case ControlKind::kButton:
      return "Button";
  }
  return {};
}

}  // namespace

std::string FormTable(const FormDescription& form, std::string_view function,
                      std::string_view source) {
  std::ostringstream out;
  // source is the form file's name with its directories stripped by main, so the generated file
  // names no path on the build machine.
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
    // The values go by position in the braced list, so their order must follow the order in which
    // ControlDescription declares kind, name, geometry, text, font, on_click, accessible_name,
    // buddy, max_length and read_only.
    out << "  form.controls.push_back({" << Kind(control.kind) << ", " << Literal(control.name)
        << ", " << Rect(control.geometry) << ", " << Literal(control.text) << ", ";
    if (control.font) {
      // The font is wrapped in a DesignedFont so that the braced pair becomes the optional's
      // value; a control with no font of its own gets std::nullopt.
      out << "DesignedFont" << Font(*control.font);
    } else {
      out << "std::nullopt";
    }
    out << ", " << Literal(control.on_click) << ", " << Literal(control.accessible_name) << ", "
        << Literal(control.buddy) << ", " << control.max_length << ", "
        << (control.read_only ? "true" : "false") << "});\n";
  }
  out << "  form.tab_order = {";
  // A comma goes before every name but the first, and an empty tab order is written as {}.
  for (std::size_t i = 0; i < form.tab_order.size(); ++i) {
    out << (i == 0 ? "" : ", ") << Literal(form.tab_order[i]);
  }
  out << "};\n"
      << "  return form;\n"
      << "}\n\n"
      << "}  // namespace newton\n";
  return out.str();
}

std::string FormHeader(const FormDescription& form, std::string_view function,
                       std::string_view source) {
  std::ostringstream out;
  out << "// Written by form_generator from " << source << ": edit the form, not this file.\n"
      << "#pragma once\n\n"
      << "#include <string_view>\n\n"
      << "#include \"shell_common/form_model.h\"\n\n"
      << "namespace newton {\n\n"
      << "// The form " << form.name << " as designed, which every window is built from.\n"
      << "FormDescription " << function << "();\n\n"
      << "// The controls of " << form.name << ", each of the type given for its kind.\n"
      << "template <typename Label, typename Edit, typename Button>\n"
      << "struct " << form.class_name << "Controls {\n";
  for (const ControlDescription& control : form.controls) {
    // Each control's name becomes a member name as it stands, unescaped, so the header compiles
    // only if it is a valid C++ identifier. The {} value-initializes the member.
    out << "  " << TypeParameter(control.kind) << " " << control.name << "{};\n";
  }
  out << "\n"
      << "  template <typename Visit>\n"
      << "  void ForEachControl(Visit&& visit) {\n";
  for (const ControlDescription& control : form.controls) {
    // The name is a string_view over a string literal, which lasts for the whole program. The
    // member is passed as an lvalue, so a visit that takes a reference works on the window's own
    // control.
    out << "    visit(std::string_view(" << Literal(control.name) << "), " << Kind(control.kind)
        << ", " << control.name << ");\n";
  }
  out << "  }\n"
      << "};\n\n"
      << "}  // namespace newton\n";
  return out.str();
}

}  // namespace newton
