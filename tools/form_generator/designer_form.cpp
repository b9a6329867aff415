#include "tools/form_generator/designer_form.h"

#include <charconv>
#include <cstddef>
#include <pugixml.hpp>
#include <set>
#include <string>

namespace newton {
namespace {

// The character data directly inside an element, its references resolved.
std::string Text(pugi::xml_node element) {
  std::string text;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

// Reads a form's properties out of the Designer file's elements.
class FormReader {
 public:
  static FormDescription Read(pugi::xml_node ui) {
    if (std::string_view(ui.name()) != "ui") {
      Fail("the root element is <" + std::string(ui.name()) + ">, not <ui>");
    }
    FormDescription form;
    const pugi::xml_node class_element = ui.child("class");
    if (!class_element) Fail("the form names no class");
    // The class may be given with its C++ namespace.
    form.class_name = Text(class_element);
    if (const std::size_t colons = form.class_name.rfind("::"); colons != std::string::npos) {
      form.class_name.erase(0, colons + 2);
    }
    const pugi::xml_node widget = ui.child("widget");
    if (!widget) Fail("the form has no widget");
    form.name = widget.attribute("name").value();
    form.geometry = Rect(Property(widget, "geometry"), "geometry");
    form.caption = String(Property(widget, "windowTitle"), "windowTitle");
    form.font = Font(Property(widget, "font"));
    form.pixels_per_inch = Number(Property(widget, "PixelsPerInch"), "PixelsPerInch");
    if (form.pixels_per_inch <= 0) Fail("PixelsPerInch must be positive");
    form.color = String(Property(widget, "Color"), "Color");
    for (const pugi::xml_node child : widget.children("widget")) {
      form.controls.push_back(Control(child));
    }
    std::set<std::string> names;
    for (const ControlDescription& control : form.controls) {
      if (!names.insert(control.name).second) Fail("two controls are named " + control.name);
    }
    for (const pugi::xml_node tabstop : ui.child("tabstops").children("tabstop")) {
      std::string name = Text(tabstop);
      if (!names.contains(name)) Fail("the tab stop " + name + " is no control");
      form.tab_order.push_back(std::move(name));
    }
    return form;
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    throw FormError("the form description is wrong: " + what);
  }

  // The widget's own property of that name; an empty node when it has none.
  static pugi::xml_node Property(pugi::xml_node widget, std::string_view name) {
    for (const pugi::xml_node property : widget.children("property")) {
      if (property.attribute("name").value() == name) return property;
    }
    return {};
  }

  static pugi::xml_node Value(pugi::xml_node property, const char* type, std::string_view name) {
    if (!property) Fail("the property " + std::string(name) + " is missing");
    const pugi::xml_node value = property.child(type);
    if (!value) Fail("the property " + std::string(name) + " is not a " + type);
    return value;
  }

  static int ParseInt(const std::string& text, std::string_view what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      Fail(std::string(what) + " is not a whole number: '" + text + "'");
    }
    return value;
  }

  static int Number(pugi::xml_node property, std::string_view name) {
    return ParseInt(Text(Value(property, "number", name)), name);
  }

  static std::string String(pugi::xml_node property, std::string_view name) {
    return Text(Value(property, "string", name));
  }

  static DesignedRect Rect(pugi::xml_node property, std::string_view name) {
    const pugi::xml_node rect = Value(property, "rect", name);
    auto field = [&](const char* field_name) {
      const pugi::xml_node element = rect.child(field_name);
      if (!element) Fail(std::string(name) + " lacks its " + field_name);
      return ParseInt(Text(element), field_name);
    };
    return {field("x"), field("y"), field("width"), field("height")};
  }

  static DesignedFont Font(pugi::xml_node property) {
    const pugi::xml_node font = Value(property, "font", "font");
    const pugi::xml_node family = font.child("family");
    const pugi::xml_node size = font.child("pointsize");
    if (!family || !size) Fail("a font needs its family and its point size");
    return {Text(family), ParseInt(Text(size), "pointsize")};
  }

  static ControlDescription Control(pugi::xml_node widget) {
    ControlDescription control;
    const std::string class_name = widget.attribute("class").value();
    control.name = widget.attribute("name").value();
    if (class_name == "QLabel") {
      control.kind = ControlKind::kLabel;
    } else if (class_name == "QLineEdit") {
      control.kind = ControlKind::kEdit;
    } else if (class_name == "QPushButton") {
      control.kind = ControlKind::kButton;
    } else {
      Fail("the control " + control.name + " is a " + class_name + ", which no window can show");
    }
    if (control.name.empty()) Fail("a " + class_name + " has no name");
    control.geometry = Rect(Property(widget, "geometry"), control.name + "'s geometry");
    if (const pugi::xml_node text = Property(widget, "text")) control.text = String(text, "text");
    if (const pugi::xml_node font = Property(widget, "font")) control.font = Font(font);
    if (const pugi::xml_node name = Property(widget, "accessibleName")) {
      control.accessible_name = String(name, "accessibleName");
    }
    if (const pugi::xml_node on_click = Property(widget, "OnClick")) {
      if (control.kind != ControlKind::kButton) Fail(control.name + " is no button to be clicked");
      control.on_click = String(on_click, "OnClick");
    }
    return control;
  }
};

}  // namespace

FormDescription ReadDesignerForm(std::string_view xml) {
  // Whitespace alone is kept where it is an element's only content: a caption
  // may be a space.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(),
                           pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
  if (!parsed) {
    throw FormError("the form's XML cannot be read at byte " + std::to_string(parsed.offset) +
                    ": " + parsed.description());
  }
  return FormReader::Read(document.document_element());
}

}  // namespace newton
