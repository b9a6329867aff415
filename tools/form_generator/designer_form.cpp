/*
 * Turns the XML of a Qt Designer form into a FormDescription and throws FormError, as "file:line:
 * message", on anything the generated windows cannot carry. ReadDesignerForm parses the text with
 * pugixml and hands the root element to FormReader::Read. Read checks the root, the class and the
 * top widget with its properties, then reads each child widget through Control and the reader for
 * its kind, then checks the buddies and reads the tab stops. For each widget, a Properties object
 * collects its properties; every reader takes the ones it uses, and RefuseTheRest fails on
 * whatever is left. Controls are read first, filling buddies_ and accessible_names_, and
 * CheckBuddies reads both maps afterwards.
 */
#include "tools/form_generator/designer_form.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell_common/utf8.h"

namespace newton {
namespace {

using Names = std::initializer_list<std::string_view>;

// The character data directly inside an element, its references resolved.
std::string Text(pugi::xml_node element) {
  std::string text;
  // Only text and CDATA children count, so nested elements and comments are skipped:
  // <string>a<![CDATA[b]]></string> gives "ab".
  for (const pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

bool Contains(Names names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// The windows name their controls, and the generated class its members, by
// the names of the form: each must be a C++ identifier.
bool IsIdentifier(std::string_view name) {
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  // ASCII only: "_a1" passes, while "1a", "" and any name with a non-ASCII letter fail.
  return !name.empty() && letter(name.front()) &&
         std::ranges::all_of(name, [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// The properties of one widget, in the order of the file. The reader takes
// each one it carries into the description; whatever is left is refused.
struct Properties {
  std::string owner;  // the widget's name, for messages
  pugi::xml_node widget;
  // The properties not yet taken, in file order; PropertiesOf refuses a repeated name, so each
  // name appears at most once.
  std::vector<std::pair<std::string, pugi::xml_node>> left;

  // Removes what it returns, so a second Take of the same name, or a Take of a name never given,
  // yields a null node, which callers test as false.
  pugi::xml_node Take(std::string_view name) {
    const auto found =
        std::ranges::find(left, name, &std::pair<std::string, pugi::xml_node>::first);
    if (found == left.end()) return {};
    const pugi::xml_node property = found->second;
    left.erase(found);
    return property;
  }
};

// Reads a form's properties out of the Designer file's elements; `xml` is
// the text they were parsed from, for the line numbers of its messages.
class FormReader {
 public:
  // Only a view of the text is kept, so the text must outlive the reader; the file name is copied.
  FormReader(std::string_view xml, std::string_view file) : xml_(xml), file_(file) {}

  FormDescription Read(pugi::xml_node ui) {
    if (std::string_view(ui.name()) != "ui") {
      Fail(ui, "the root element is <" + std::string(ui.name()) + ">, not <ui>");
    }
    // Of <ui>'s children none may repeat, and "version" is its only attribute.
    Expect(ui, {"class", "widget", "tabstops", "resources", "connections"}, {"version"});
    // Resources and connections are Qt's alone: a button names its click
    // handler by its property OnClick.
    Expect(ui.child("resources"), {}, {});
    // Empty name lists make these elements legal only with no child elements or attributes; Expect
    // passes an absent element.
    Expect(ui.child("connections"), {}, {});
    FormDescription form;
    const pugi::xml_node class_element = ui.child("class");
    if (!class_element) Fail(ui, "the form names no class");
    Expect(class_element, {}, {});
    // The class may be given with its C++ namespace.
    form.class_name = Text(class_element);
    // rfind keeps the last part: "ns::Inner::Form" gives "Form", while a name ending in "::"
    // leaves an empty string, which IsIdentifier refuses.
    if (const std::size_t colons = form.class_name.rfind("::"); colons != std::string::npos) {
      form.class_name.erase(0, colons + 2);
    }
    if (!IsIdentifier(form.class_name)) {
      Fail(class_element, "the class name '" + form.class_name + "' is not a C++ identifier");
    }
    const pugi::xml_node widget = ui.child("widget");
    if (!widget) Fail(ui, "the form has no widget");
    // Only the top widget and its controls may repeat <property> and <widget>.
    Expect(widget, {"property", "widget"}, {"class", "name"}, {"property", "widget"});
    if (std::string_view(widget.attribute("class").value()) != "QWidget") {
      Fail(widget, std::string("the form is a ") + widget.attribute("class").value() +
                       ", not a QWidget: only a plain window is carried into every window");
    }
    form.name = widget.attribute("name").value();
    Properties properties = PropertiesOf(widget, form.name);
    // Each Required takes its property out of the set and fails at the widget when the property is
    // absent, so RefuseTheRest later sees only the properties nobody read.
    form.geometry = Rect(Required(properties, "geometry"));
    form.caption = String(Required(properties, "windowTitle"));
    form.font = Font(Required(properties, "font"));
    const pugi::xml_node pixels_per_inch = Required(properties, "PixelsPerInch");
    form.pixels_per_inch = Number(pixels_per_inch);
    if (form.pixels_per_inch <= 0) Fail(pixels_per_inch, "PixelsPerInch must be positive");
    const pugi::xml_node color = Required(properties, "Color");
    form.color = String(color);
    // FormColor is called only to check the colour; its FormError is thrown again with the Color
    // property's line.
    try {
      static_cast<void>(FormColor(form));
    } catch (const FormError& error) {
      Fail(color, error.what());
    }
    // Every window fills its background with the colour Color names.
    const pugi::xml_node fill = Required(properties, "autoFillBackground");
    if (!Bool(fill)) {
      Fail(fill, form.name + "'s autoFillBackground is false, but every window fills its " +
                     "background with its Color");
    }
    RefuseTheRest(properties);

    // Control names mapped to their elements, used to find duplicate names and to check that a tab
    // stop names a control.
    std::map<std::string, pugi::xml_node> widgets;
    for (const pugi::xml_node child : widget.children("widget")) {
      form.controls.push_back(Control(child));
      // emplace leaves the first entry and returns false for a name already present; the failure
      // points at the second element.
      if (!widgets.emplace(form.controls.back().name, child).second) {
        Fail(child, "two controls are named " + form.controls.back().name);
      }
    }
    // Comes after every control is read, because a label's buddy may be declared after the label.
    CheckBuddies(form);

    const pugi::xml_node tabstops = ui.child("tabstops");
    // A form without <tabstops> passes Expect and leaves tab_order empty.
    Expect(tabstops, {"tabstop"}, {}, {"tabstop"});
    for (const pugi::xml_node tabstop : tabstops.children("tabstop")) {
      Expect(tabstop, {}, {});
      std::string name = Text(tabstop);
      if (!widgets.contains(name)) Fail(tabstop, "the tab stop " + name + " is no control");
      if (form.Control(name).kind == ControlKind::kLabel) {
        Fail(tabstop, "the tab stop " + name + " is a label, which never takes the keyboard");
      }
      if (form.TabPosition(name)) Fail(tabstop, name + " is a tab stop twice");
      form.tab_order.push_back(std::move(name));
    }
    return form;
  }

 private:
  // Never returns: every check that calls it ends reading there.
  [[noreturn]] void Fail(pugi::xml_node at, const std::string& what) const {
    throw FormError(file_ + ":" + std::to_string(Line(at)) + ": " + what);
  }

  [[nodiscard]] int Line(pugi::xml_node node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 1;
    const std::string_view before =
        xml_.substr(0, std::min(static_cast<std::size_t>(offset), xml_.size()));
    return 1 + static_cast<int>(std::ranges::count(before, '\n'));
  }

  // Refuses an element holding an element or attribute not named, or one
  // not named in `repeated` more than once. Comments are passed over.
  void Expect(pugi::xml_node element, Names children, Names attributes, Names repeated = {}) const {
    if (!element) return;
    const std::string name = element.name();
    // A name goes in at its first occurrence; the second occurrence of a name not in `repeated`
    // fails at that second element.
    std::set<std::string> seen;
    for (const pugi::xml_node child : element.children()) {
      // Text, comments and other non-element nodes are neither checked nor counted.
      if (child.type() != pugi::node_element) continue;
      if (!Contains(children, child.name())) {
        Fail(child, "<" + name + "> holds <" + child.name() + ">, which the windows do not carry");
      }
      if (!seen.insert(child.name()).second && !Contains(repeated, child.name())) {
        Fail(child, "<" + name + "> holds <" + child.name() + "> twice");
      }
    }
    for (const pugi::xml_attribute attribute : element.attributes()) {
      if (!Contains(attributes, attribute.name())) {
        Fail(element, "<" + name + "> has the attribute " + attribute.name() +
                          ", which the windows do not carry");
      }
    }
  }

  [[nodiscard]] Properties PropertiesOf(pugi::xml_node widget, const std::string& owner) const {
    Properties properties{owner, widget, {}};
    for (const pugi::xml_node property : widget.children("property")) {
      for (const pugi::xml_attribute attribute : property.attributes()) {
        // Only "name" and "stdset" are accepted on a <property>; any other attribute fails at that
        // property.
        if (!Contains({"name", "stdset"}, attribute.name())) {
          Fail(property, std::string("<property> has the attribute ") + attribute.name() +
                             ", which the windows do not carry");
        }
      }
      const std::string name = property.attribute("name").value();
      // A missing name attribute reads as "", so this also catches <property> without one.
      if (name.empty()) Fail(property, "a property of " + owner + " has no name");
      if (std::ranges::find(properties.left, name,
                            &std::pair<std::string, pugi::xml_node>::first) !=
          properties.left.end()) {
        Fail(property, std::string(owner) + "'s property " + name + " is given twice");
      }
      properties.left.emplace_back(name, property);
    }
    return properties;
  }

  void RefuseTheRest(const Properties& properties) const {
    if (properties.left.empty()) return;
    // Only the first leftover, in file order, is reported.
    const auto& [name, property] = properties.left.front();
    Fail(property,
         properties.owner + " has the property " + name + ", which the windows do not carry");
  }

  pugi::xml_node Required(Properties& properties, std::string_view name) const {
    const pugi::xml_node property = properties.Take(name);
    if (!property) {
      Fail(properties.widget, properties.owner + " has no property " + std::string(name));
    }
    return property;
  }

  // The one value of a property, an element of `type` with only the
  // attributes named.
  pugi::xml_node Value(pugi::xml_node property, const char* type, Names children = {},
                       Names attributes = {}) const {
    pugi::xml_node value;
    int values = 0;
    for (const pugi::xml_node child : property.children()) {
      // values++ == 0 keeps the first element child and counts all of them; none leaves a null
      // node whose empty name fails the check below, just as two or more do.
      if (child.type() == pugi::node_element && values++ == 0) value = child;
    }
    if (values != 1 || std::string_view(value.name()) != type) {
      Fail(property, std::string("the property ") + property.attribute("name").value() +
                         " is not one <" + type + ">");
    }
    Expect(value, children, attributes);
    return value;
  }

  [[nodiscard]] int ParseInt(pugi::xml_node element) const {
    const std::string text = Text(element);
    int value = 0;
    // from_chars takes an optional '-' but no '+' or spaces; "12 " fails because end stops before
    // the space, and a number too large for int fails with result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      Fail(element, std::string(element.name()) + " is not a whole number: '" + text + "'");
    }
    return value;
  }

  [[nodiscard]] int Number(pugi::xml_node property) const {
    return ParseInt(Value(property, "number"));
  }

  [[nodiscard]] bool Bool(pugi::xml_node property) const {
    const pugi::xml_node value = Value(property, "bool");
    const std::string text = Text(value);
    // Case-sensitive: "True" and "1" are refused.
    if (text != "true" && text != "false") Fail(value, "'" + text + "' is not true or false");
    return text == "true";
  }

  // A translatable string: what a translator is told is the file's alone.
  [[nodiscard]] std::string String(pugi::xml_node property) const {
    // The translator attributes are allowed and then dropped: only the text is kept.
    return Text(Value(property, "string", {}, {"notr", "comment", "extracomment"}));
  }

  [[nodiscard]] DesignedRect Rect(pugi::xml_node property) const {
    // Each field may appear at most once, and field() fails on a missing one; a braced list
    // evaluates left to right, so x is checked before y, width and height.
    const pugi::xml_node rect = Value(property, "rect", {"x", "y", "width", "height"});
    auto field = [&](const char* field_name) {
      const pugi::xml_node element = rect.child(field_name);
      if (!element) Fail(rect, std::string("the rectangle lacks its ") + field_name);
      return ParseInt(element);
    };
    return {field("x"), field("y"), field("width"), field("height")};
  }

  // A font of its family and size: its weight, style and the rest are not
  // carried, and are refused.
  [[nodiscard]] DesignedFont Font(pugi::xml_node property) const {
    // Any child other than family and pointsize, such as <bold>, is refused by Expect inside
    // Value.
    const pugi::xml_node font = Value(property, "font", {"family", "pointsize"});
    const pugi::xml_node family = font.child("family");
    const pugi::xml_node size = font.child("pointsize");
    if (!family || !size) Fail(font, "a font needs its family and its point size");
    DesignedFont designed{Text(family), ParseInt(size)};
    if (designed.point_size <= 0) Fail(size, "a font's point size must be positive");
    return designed;
  }

  ControlDescription Control(pugi::xml_node widget) {
    // A control holds no widget of its own, nor a layout.
    Expect(widget, {"property"}, {"class", "name"}, {"property"});
    ControlDescription control;
    const std::string class_name = widget.attribute("class").value();
    control.name = widget.attribute("name").value();
    // Checked before the class so that later messages can name the control.
    if (control.name.empty()) Fail(widget, "a " + class_name + " has no name");
    if (class_name == "QLabel") {
      control.kind = ControlKind::kLabel;
    } else if (class_name == "QLineEdit") {
      control.kind = ControlKind::kEdit;
    } else if (class_name == "QPushButton") {
      control.kind = ControlKind::kButton;
    } else {
      Fail(widget,
           "the control " + control.name + " is a " + class_name + ", which no window can show");
    }
    if (!IsIdentifier(control.name)) {
      Fail(widget, "the control name '" + control.name + "' is not a C++ identifier");
    }
    Properties properties = PropertiesOf(widget, control.name);
    control.geometry = Rect(Required(properties, "geometry"));
    // Text and font are optional for every kind and are taken here, before the kind's reader runs.
    if (const pugi::xml_node text = properties.Take("text")) control.text = String(text);
    if (const pugi::xml_node font = properties.Take("font")) control.font = Font(font);
    switch (control.kind) {
      case ControlKind::kLabel:
        ReadLabel(properties, control);
        break;
      case ControlKind::kEdit:
        ReadEdit(properties, control);
        break;
      case ControlKind::kButton:
        ReadButton(properties, control);
        break;
    }
    RefuseTheRest(properties);
    return control;
  }

  // A label shows its caption as it stands: Designer's default format,
  // Qt::AutoText, which it writes no property for, would take a caption
  // that looks like markup for markup.
  void ReadLabel(Properties& properties, ControlDescription& control) {
    // Taken even when plain, so RefuseTheRest does not report it.
    const pugi::xml_node format = properties.Take("textFormat");
    if (!format) {
      Fail(properties.widget, control.name + " has no textFormat, so Designer's Qt::AutoText, " +
                                  "but the windows show a caption only as plain text " +
                                  "(Qt::PlainText)");
    }
    const pugi::xml_node value = Value(format, "enum");
    if (Text(value) != "Qt::PlainText") {
      Fail(format, control.name + "'s textFormat is " + Text(value) +
                       ", but the windows show a caption only as plain text (Qt::PlainText)");
    }
    if (const pugi::xml_node buddy = properties.Take("buddy")) {
      control.buddy = Text(Value(buddy, "cstring"));
      // The element is kept so that CheckBuddies can point its messages at the buddy property.
      buddies_.emplace(control.name, buddy);
    }
  }

  void ReadEdit(Properties& properties, ControlDescription& control) {
    if (const pugi::xml_node name = properties.Take("accessibleName")) {
      control.accessible_name = String(name);
      // Recorded so that a mismatch found by CheckBuddies is reported at the accessibleName line.
      accessible_names_.emplace(control.name, name);
    }
    if (const pugi::xml_node max_length = properties.Take("maxLength")) {
      control.max_length = Number(max_length);
      // A limit of 0 takes no text in Qt and any in Win32.
      if (control.max_length < 1) {
        Fail(max_length, control.name + "'s maxLength is " + std::to_string(control.max_length) +
                             ", but must be at least 1");
      }
    }
    // Measured in UTF-16 code units: "é", two bytes of UTF-8, counts as one.
    if (Utf8ToUtf16(control.text).size() > static_cast<std::size_t>(control.max_length)) {
      Fail(properties.widget, control.name + "'s text is longer than its maxLength " +
                                  std::to_string(control.max_length));
    }
    if (const pugi::xml_node read_only = properties.Take("readOnly")) {
      control.read_only = Bool(read_only);
    }
  }

  // No button is pressed by Enter: not by being the default, nor by
  // becoming it when it has the keyboard.
  void ReadButton(Properties& properties, ControlDescription& control) {
    if (const pugi::xml_node name = properties.Take("accessibleName")) {
      control.accessible_name = String(name);
    }
    // Either flag may be given as false; only true is refused.
    for (const char* flag : {"autoDefault", "default"}) {
      if (const pugi::xml_node property = properties.Take(flag); property && Bool(property)) {
        Fail(property,
             control.name + "'s " + flag + " is true, but Enter presses no button in the windows");
      }
    }
    // Read as a translatable string; it holds the handler's name.
    if (const pugi::xml_node on_click = properties.Take("OnClick")) {
      control.on_click = String(on_click);
    }
  }

  // Each buddy is an edit, named by one label, whose accessible name, if it
  // has one, is the label's caption: every window names the edit by it.
  void CheckBuddies(const FormDescription& form) const {
    // Maps each edit to the first label that named it, so a second label naming the same edit is
    // caught.
    std::map<std::string, std::string> named;  // edit -> label
    for (const ControlDescription& label : form.controls) {
      if (label.buddy.empty()) continue;
      // at() finds an entry, since ReadLabel records every label whose buddy it reads.
      const pugi::xml_node buddy = buddies_.at(label.name);
      const auto edit = std::ranges::find(form.controls, label.buddy, &ControlDescription::name);
      if (edit == form.controls.end()) {
        Fail(buddy, label.name + "'s buddy " + label.buddy + " is no control of the form");
      }
      if (edit->kind != ControlKind::kEdit) {
        Fail(buddy, label.name + "'s buddy " + label.buddy +
                        " is not an edit: a label names only an edit in every window");
      }
      // emplace fails for an edit already named, and `other` gives the first label for the
      // message.
      if (const auto [other, inserted] = named.emplace(edit->name, label.name); !inserted) {
        Fail(buddy,
             label.name + "'s buddy " + label.buddy + " is " + other->second + "'s buddy already");
      }
      // An empty accessible name counts as none given, so only a non-empty one must equal the
      // label's caption.
      if (!edit->accessible_name.empty() && edit->accessible_name != label.text) {
        Fail(accessible_names_.at(edit->name),
             edit->name + "'s accessibleName is not the caption of " + label.name +
                 ", its label, which names it in the windows");
      }
    }
  }

  std::string_view xml_;
  std::string file_;
  // Where each label's buddy and each edit's accessible name are given.
  std::map<std::string, pugi::xml_node> buddies_;
  std::map<std::string, pugi::xml_node> accessible_names_;
};

}  // namespace

FormDescription ReadDesignerForm(std::string_view xml, std::string_view file) {
  // Whitespace alone is kept where it is an element's only content: a caption
  // may be a space.
  pugi::xml_document document;
  // The encoding is fixed as UTF-8, whatever the XML declaration says.
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(),
                           pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
  if (!parsed) {
    const std::string_view before =
        xml.substr(0, std::min(static_cast<std::size_t>(parsed.offset), xml.size()));
    throw FormError(std::string(file) + ":" + std::to_string(1 + std::ranges::count(before, '\n')) +
                    ": the XML cannot be read: " + parsed.description());
  }
  // document_element is the first element of the document, so any root name reaches Read, which
  // checks that it is <ui>.
  return FormReader(xml, file).Read(document.document_element());
}

}  // namespace newton
