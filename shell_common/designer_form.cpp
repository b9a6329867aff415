/*
 * Reads the XML of a Designer form into a FormDescription in two passes. XmlReader walks the text
 * once with a single cursor and builds a tree of Elements. FormReader then looks up the form's
 * required and optional properties in that tree and checks them. Both passes report a problem by
 * throwing FormError; XML errors carry the byte offset where reading stopped.
 */
#include "shell_common/designer_form.h"

#include <charconv>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell_common/utf8.h"

namespace newton {
namespace {

// The subset of XML that Designer writes: elements with attributes, text,
// comments, the XML declaration, the five named entities and numeric
// character references. No DTD, no CDATA, no namespaces.
struct Element {
  std::string name;
  // Kept in document order, with duplicates kept; Attribute returns the first match.
  std::vector<std::pair<std::string, std::string>> attributes;
  // Text split by child elements is joined, so "a<b/>c" gives "ac".
  std::string text;  // the character data directly inside, concatenated
  std::vector<std::unique_ptr<Element>> children;

  // Gives the first direct child with that name, or nullptr when there is none.
  [[nodiscard]] const Element* Child(std::string_view child_name) const {
    for (const auto& child : children) {
      if (child->name == child_name) return child.get();
    }
    return nullptr;
  }
  // Gives a copy, and an empty string when the attribute is missing, so a missing attribute cannot
  // be told from an empty one.
  [[nodiscard]] std::string Attribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes) {
      if (key == attribute) return value;
    }
    return {};
  }
};

// A recursive-descent reader. Each read method starts at pos_ and leaves it just past what it
// consumed, and xml_ must outlive the reader.
class XmlReader {
 public:
  explicit XmlReader(std::string_view xml) : xml_(xml) {}

  // Only one root element is allowed: space, comments and processing instructions may surround it,
  // and anything else left over fails.
  std::unique_ptr<Element> Document() {
    SkipMisc();
    auto root = ReadElement();
    SkipMisc();
    if (pos_ != xml_.size()) Fail("text after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FormError("the form's XML cannot be read at byte " + std::to_string(pos_) + ": " + what);
  }

  [[nodiscard]] bool StartsWith(std::string_view prefix) const {
    return xml_.substr(pos_).starts_with(prefix);
  }

  void Expect(std::string_view token) {
    if (!StartsWith(token)) {
      std::string what = "expected \"";
      what.append(token).append("\"");
      Fail(what);
    }
    pos_ += token.size();
  }

  // Only the four XML white-space characters are skipped.
  void SkipSpace() {
    while (pos_ < xml_.size() &&
           (xml_[pos_] == ' ' || xml_[pos_] == '\t' || xml_[pos_] == '\n' || xml_[pos_] == '\r')) {
      ++pos_;
    }
  }

  // The error message quotes up to four bytes from pos_, which is the opening of the construct
  // that was never closed.
  void SkipPast(std::string_view end) {
    const std::size_t found = xml_.find(end, pos_);
    if (found == std::string_view::npos)
      Fail("unterminated \"" + std::string(xml_.substr(pos_, 4)) + "\"");
    pos_ = found + end.size();
  }

  // Space, comments and processing instructions between elements.
  void SkipMisc() {
    // Loops because comments and processing instructions may follow one another with space between
    // them.
    for (;;) {
      SkipSpace();
      if (StartsWith("<!--")) {
        SkipPast("-->");
      } else if (StartsWith("<?")) {
        SkipPast("?>");
      } else {
        return;
      }
    }
  }

  // Accepts only ASCII name characters, so a non-ASCII byte ends the name. An empty name fails.
  std::string ReadName() {
    const std::size_t start = pos_;
    while (pos_ < xml_.size()) {
      const char c = xml_[pos_];
      const bool name_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
      if (!name_char) break;
      ++pos_;
    }
    if (pos_ == start) Fail("expected a name");
    return std::string(xml_.substr(start, pos_ - start));
  }

  // Character data up to `end`, with its references resolved.
  std::string ReadText(char end) {
    std::string text;
    // Stops before `end` without consuming it, so the caller consumes the closing quote or the
    // '<'. Reaching the end of input first means the element was never closed.
    while (pos_ < xml_.size() && xml_[pos_] != end) {
      if (xml_[pos_] == '&') {
        ReadReference(text);
      } else {
        text += xml_[pos_++];
      }
    }
    if (pos_ == xml_.size()) Fail("unexpected end");
    return text;
  }

  // Called with pos_ on the '&'. The reference name runs up to the next ';', and pos_ moves past
  // that ';' on success.
  void ReadReference(std::string& text) {
    const std::size_t semicolon = xml_.find(';', pos_);
    if (semicolon == std::string_view::npos) Fail("unterminated reference");
    const std::string_view name = xml_.substr(pos_ + 1, semicolon - pos_ - 1);
    if (name == "lt") {
      text += '<';
    } else if (name == "gt") {
      text += '>';
    } else if (name == "amp") {
      text += '&';
    } else if (name == "quot") {
      text += '"';
    } else if (name == "apos") {
      text += '\'';
    } else if (name.starts_with('#')) {
      // Only a lower-case x marks hexadecimal, so "&#x41;" gives 'A' while "&#X41;" leaves "X41"
      // as digits and fails.
      const bool hex = name.size() > 1 && name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      unsigned long code_point = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code_point, hex ? 16 : 10);
      // Rejects empty or partly numeric digits, overflow, NUL, values beyond U+10FFFF and
      // surrogates, none of which can become a valid UTF-8 character.
      if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
          code_point == 0 || code_point > 0x10FFFF ||
          (code_point >= 0xD800 && code_point < 0xE000)) {
        Fail("bad character reference");
      }
      AppendUtf8(text, static_cast<char32_t>(code_point));
    } else {
      Fail("unknown entity &" + std::string(name) + ";");
    }
    pos_ = semicolon + 1;
  }

  std::unique_ptr<Element> ReadElement() {
    Expect("<");
    auto element = std::make_unique<Element>();
    element->name = ReadName();
    // Reads attributes until "/>", which ends an element without content, or ">", which begins its
    // content.
    for (;;) {
      SkipSpace();
      if (StartsWith("/>")) {
        pos_ += 2;
        return element;
      }
      if (StartsWith(">")) {
        ++pos_;
        break;
      }
      std::string key = ReadName();
      SkipSpace();
      Expect("=");
      SkipSpace();
      if (pos_ >= xml_.size() || (xml_[pos_] != '"' && xml_[pos_] != '\''))
        Fail("expected a quote");
      // The opening quote also closes the value, so a value in double quotes may contain single
      // quotes.
      const char quote = xml_[pos_++];
      std::string value = ReadText(quote);
      // Steps over the closing quote that ReadText stopped on.
      ++pos_;
      element->attributes.emplace_back(std::move(key), std::move(value));
    }
    // Content runs until the end tag, whose name must match exactly; space is allowed before its
    // '>'.
    for (;;) {
      if (StartsWith("</")) {
        pos_ += 2;
        if (ReadName() != element->name) Fail("mismatched end tag of " + element->name);
        SkipSpace();
        Expect(">");
        return element;
      }
      if (StartsWith("<!--")) {
        SkipPast("-->");
      } else if (StartsWith("<?")) {
        SkipPast("?>");
      } else if (StartsWith("<![CDATA[") || StartsWith("<!")) {
        Fail("declarations and CDATA are not read");
      } else if (StartsWith("<")) {
        element->children.push_back(ReadElement());
      } else {
        element->text += ReadText('<');
      }
    }
  }

  std::string_view xml_;
  std::size_t pos_ = 0;
};

// Reads a form's properties out of the element tree.
class FormReader {
 public:
  static FormDescription Read(const Element& ui) {
    // The root must be <ui> and must contain <class> and <widget> children.
    if (ui.name != "ui") Fail("the root element is <" + ui.name + ">, not <ui>");
    FormDescription form;
    const Element* class_element = ui.Child("class");
    if (class_element == nullptr) Fail("the form names no class");
    // The class may be given with its C++ namespace.
    form.class_name = class_element->text;
    // Keeps what follows the last "::", so "ns::Form" becomes "Form".
    if (const std::size_t colons = form.class_name.rfind("::"); colons != std::string::npos) {
      form.class_name.erase(0, colons + 2);
    }
    const Element* widget = ui.Child("widget");
    if (widget == nullptr) Fail("the form has no widget");
    form.name = widget->Attribute("name");
    const DesignedRect geometry = Rect(Property(*widget, "geometry"), "geometry");
    // Only the size of the designed geometry is kept; the form's origin is always 0, 0.
    form.geometry = {0, 0, geometry.width, geometry.height};
    form.caption = String(Property(*widget, "windowTitle"), "windowTitle");
    // Font, PixelsPerInch and Color are required: Value fails when Property finds nothing.
    form.font = Font(Property(*widget, "font"));
    form.pixels_per_inch = Number(Property(*widget, "PixelsPerInch"), "PixelsPerInch");
    if (form.pixels_per_inch <= 0) Fail("PixelsPerInch must be positive");
    form.color = String(Property(*widget, "Color"), "Color");
    // Only direct <widget> children become controls, so widgets nested inside other elements are
    // not read.
    for (const auto& child : widget->children) {
      if (child->name == "widget") form.controls.push_back(Control(*child));
    }
    std::set<std::string> names;
    for (const ControlDescription& control : form.controls) {
      // Names must be unique, because tab stops refer to controls by name.
      if (!names.insert(control.name).second) Fail("two controls are named " + control.name);
    }
    // Tab stops are optional. When present, each one must name a control read above.
    if (const Element* tabstops = ui.Child("tabstops")) {
      for (const auto& tabstop : tabstops->children) {
        if (tabstop->name != "tabstop") continue;
        if (!names.contains(tabstop->text))
          Fail("the tab stop " + tabstop->text + " is no control");
        form.tab_order.push_back(tabstop->text);
      }
    }
    return form;
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    throw FormError("the form description is wrong: " + what);
  }

  // Gives the first <property> child with that name attribute, or nullptr. The caller decides
  // whether the property is optional or required.
  static const Element* Property(const Element& widget, std::string_view name) {
    for (const auto& child : widget.children) {
      if (child->name == "property" && child->Attribute("name") == name) return child.get();
    }
    return nullptr;
  }

  // Requires the property to exist and to hold a value element of the given type, such as
  // "number", "string", "rect" or "font".
  static const Element& Value(const Element* property, std::string_view type,
                              std::string_view name) {
    if (property == nullptr) Fail("the property " + std::string(name) + " is missing");
    const Element* value = property->Child(type);
    if (value == nullptr) {
      Fail("the property " + std::string(name) + " is not a " + std::string(type));
    }
    return *value;
  }

  // The whole text must be a decimal int: from_chars accepts "-5" but refuses a leading '+',
  // surrounding space and values outside int's range.
  static int ParseInt(const std::string& text, std::string_view what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      Fail(std::string(what) + " is not a whole number: '" + text + "'");
    }
    return value;
  }

  static int Number(const Element* property, std::string_view name) {
    return ParseInt(Value(property, "number", name).text, name);
  }

  static std::string String(const Element* property, std::string_view name) {
    return Value(property, "string", name).text;
  }

  // All four of x, y, width and height are required, and the error names the field that is
  // missing.
  static DesignedRect Rect(const Element* property, std::string_view name) {
    const Element& rect = Value(property, "rect", name);
    auto field = [&](std::string_view field_name) {
      const Element* element = rect.Child(field_name);
      if (element == nullptr) Fail(std::string(name) + " lacks its " + std::string(field_name));
      return ParseInt(element->text, field_name);
    };
    return {field("x"), field("y"), field("width"), field("height")};
  }

  // Reads only family and pointsize; any other font settings in the element are ignored.
  static DesignedFont Font(const Element* property) {
    const Element& font = Value(property, "font", "font");
    const Element* family = font.Child("family");
    const Element* size = font.Child("pointsize");
    if (family == nullptr || size == nullptr) Fail("a font needs its family and its point size");
    return {family->text, ParseInt(size->text, "pointsize")};
  }

  // Only QLabel, QLineEdit and QPushButton are accepted. A missing class attribute reads as empty
  // and fails here.
  static ControlDescription Control(const Element& widget) {
    ControlDescription control;
    const std::string class_name = widget.Attribute("class");
    control.name = widget.Attribute("name");
    if (class_name == "QLabel") {
      control.kind = ControlKind::kLabel;
    } else if (class_name == "QLineEdit") {
      control.kind = ControlKind::kEdit;
    } else if (class_name == "QPushButton") {
      control.kind = ControlKind::kButton;
    } else {
      Fail("the control " + control.name + " is a " + class_name +
           ", which neither window can show");
    }
    if (control.name.empty()) Fail("a " + class_name + " has no name");
    control.geometry = Rect(Property(widget, "geometry"), control.name + "'s geometry");
    // Text, font and accessible name are optional, but each must have the right value type when
    // present.
    if (const Element* text = Property(widget, "text")) control.text = String(text, "text");
    if (const Element* font = Property(widget, "font")) control.font = Font(font);
    if (const Element* name = Property(widget, "accessibleName")) {
      control.accessible_name = String(name, "accessibleName");
    }
    if (const Element* on_click = Property(widget, "OnClick")) {
      // OnClick is accepted only on a push button; on any other control it is an error.
      if (control.kind != ControlKind::kButton) Fail(control.name + " is no button to be clicked");
      control.on_click = String(on_click, "OnClick");
    }
    return control;
  }
};

}  // namespace

FormDescription ReadDesignerForm(std::string_view xml) {
  // The tree lives until Read returns, and the description keeps its own string copies.
  const auto document = XmlReader(xml).Document();
  return FormReader::Read(*document);
}

}  // namespace newton
