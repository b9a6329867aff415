#include "tools/form_generator/form_page.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace newton {
namespace {

// Text as HTML character data or a quoted attribute's value. The form's
// texts are UTF-8 and pass through; the page is UTF-8 too.
std::string Html(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

// A font family as a CSS string: the quote and backslash escaped, and any
// control character, which a CSS string cannot hold as it stands.
std::string CssString(std::string_view text) {
  std::string css = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\' || byte < 0x20 || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%x ", byte);
      css += escape;
    } else {
      css += c;
    }
  }
  return css + "'";
}

// Points are 1/72 inch; a CSS pixel is 1/96 inch, and the browser scales
// both with its zoom and the screen's density. The designed pixels are
// those of pixels_per_inch, converted to CSS pixels, the font to the
// whole-pixel height the desktop windows give it.
int CssPixels(int designed, int pixels_per_inch) {
  return static_cast<int>((static_cast<long long>(designed) * 96 + pixels_per_inch / 2) /
                          pixels_per_inch);
}

std::string CssFont(const DesignedFont& font, int pixels_per_inch) {
  const long long pixels = (static_cast<long long>(font.point_size) * pixels_per_inch + 36) / 72;
  // The page names the fonts that stand in for the designed one where it is
  // not installed (--substitute-fonts).
  return "font-family:" + CssString(font.family) + ",var(--substitute-fonts);font-size:" +
         std::to_string(CssPixels(static_cast<int>(pixels), pixels_per_inch)) + "px";
}

std::string CssBox(const DesignedRect& rect, int pixels_per_inch) {
  return "left:" + std::to_string(CssPixels(rect.left, pixels_per_inch)) +
         "px;top:" + std::to_string(CssPixels(rect.top, pixels_per_inch)) +
         "px;width:" + std::to_string(CssPixels(rect.width, pixels_per_inch)) +
         "px;height:" + std::to_string(CssPixels(rect.height, pixels_per_inch)) + "px";
}

// The system colour a form's Color property names, as CSS's system colour.
std::string CssColor(const FormDescription& form) {
  if (form.color == "clBtnFace") return "ButtonFace";
  throw FormError("the form " + form.name + "'s property Color names the colour '" + form.color +
                  "', which is not known");
}

// The label that names an edit: the one whose caption is the edit's
// accessible name, as in the desktop windows, where the label is the edit's
// buddy. Empty when no label or more than one has it.
std::string NamingLabel(const FormDescription& form, const ControlDescription& edit) {
  std::string found;
  int count = 0;
  for (const ControlDescription& control : form.controls) {
    if (control.kind == ControlKind::kLabel && !edit.accessible_name.empty() &&
        control.text == edit.accessible_name) {
      found = control.name;
      ++count;
    }
  }
  return count == 1 ? found : std::string();
}

// One attribute of an element, with a space before it.
std::string Attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=" + '"' + Html(value) + '"';
}

// A control's name as a CSS id selector: any character but an ASCII letter,
// digit, '-' or '_' escaped, and a leading digit too.
std::string CssId(std::string_view name) {
  std::string css = "#";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
                       (c >= '0' && c <= '9' && css.size() > 1);
    if (plain) {
      css += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%x ", byte);
      css += escape;
    }
  }
  return css;
}

// A caption in the Latin alphabet only, without Cyrillic or any other
// letters beyond ASCII: "Run", "Close", "Form1" are English in a Russian
// page, and marked so that a screen reader speaks them as English.
bool IsEnglish(std::string_view text) {
  const bool latin = std::ranges::any_of(
      text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
  const bool ascii =
      std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return latin && ascii;
}

std::string Language(std::string_view text) {
  return IsEnglish(text) ? Attribute("lang", "en") : std::string();
}

// Replaces the one marker of a template, which it must hold.
void Replace(std::string& text, std::string_view marker, const std::string& by,
             std::string_view what) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) {
    throw std::runtime_error("the " + std::string(what) + " has no " + std::string(marker));
  }
  text.replace(at, marker.size(), by);
}

// The order of the controls in the page, which is the order Tab visits
// them and a screen reader reads them: the labels that name no edit (the
// window's headings) first, then the tab stops in the form's tab order,
// each after the label that names it, then the rest in the form's order.
std::vector<std::size_t> DocumentOrder(const FormDescription& form,
                                       const std::vector<std::string>& label_for) {
  std::vector<std::size_t> order;
  std::vector<bool> placed(form.controls.size(), false);
  const auto place = [&order, &placed](std::size_t i) {
    if (placed[i]) return;
    placed[i] = true;
    order.push_back(i);
  };
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (form.controls[i].kind == ControlKind::kLabel && label_for[i].empty()) place(i);
  }
  for (const std::string& name : form.tab_order) {
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
      if (label_for[i] == name) place(i);
    }
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
      if (form.controls[i].name == name) place(i);
    }
  }
  for (std::size_t i = 0; i < form.controls.size(); ++i) place(i);
  return order;
}

// Each label that names an edit, by the label's index: the edit's name;
// and the edits that have such a label.
struct Labels {
  std::vector<std::string> label_for;
  std::vector<std::string> labelled;
};

Labels FindLabels(const FormDescription& form) {
  Labels labels{std::vector<std::string>(form.controls.size()), {}};
  for (const ControlDescription& edit : form.controls) {
    if (edit.kind != ControlKind::kEdit) continue;
    const std::string label = NamingLabel(form, edit);
    if (label.empty()) continue;
    for (std::size_t j = 0; j < form.controls.size(); ++j) {
      if (form.controls[j].name == label) labels.label_for[j] = edit.name;
    }
    labels.labelled.push_back(edit.name);
  }
  return labels;
}

}  // namespace

std::string FormPage(const FormDescription& form, std::string_view page) {
  if (form.pixels_per_inch <= 0) throw FormError("the form " + form.name + " has no resolution");
  const auto [label_for, labelled] = FindLabels(form);
  const auto in_tab_order = [&form](const std::string& name) {
    return std::ranges::find(form.tab_order, name) != form.tab_order.end();
  };
  // Tab visits the controls in the document's order; one outside the tab
  // order is left out of it. The first tab stop has the focus at start-up,
  // as in the desktop windows.
  const auto tab_stop = [&form, &in_tab_order](const std::string& name) {
    if (!in_tab_order(name)) return Attribute("tabindex", "-1");
    return form.tab_order.front() == name ? std::string(" autofocus") : std::string();
  };

  std::ostringstream out;
  const std::string caption_id = form.name + "-caption";
  out << "<main" << Attribute("class", "form") << Attribute("id", form.name)
      << Attribute("aria-labelledby", caption_id) << ">\n<div" << Attribute("class", "caption")
      << Attribute("id", caption_id) << Language(form.caption) << ">" << Html(form.caption)
      << "</div>\n<div" << Attribute("class", "client") << ">\n";
  bool heading = false;
  for (const std::size_t i : DocumentOrder(form, label_for)) {
    const ControlDescription& control = form.controls[i];
    const std::string common = Attribute("id", control.name) + Language(control.text);
    switch (control.kind) {
      case ControlKind::kLabel:
        if (!label_for[i].empty()) {
          out << "<label" << Attribute("class", "label") << Attribute("for", label_for[i]) << common
              << ">" << Html(control.text) << "</label>\n";
        } else if (!heading) {
          // The first label that names no edit is the window's heading.
          heading = true;
          out << "<h1" << Attribute("class", "label") << common << ">" << Html(control.text)
              << "</h1>\n";
        } else {
          out << "<div" << Attribute("class", "label") << common << ">" << Html(control.text)
              << "</div>\n";
        }
        break;
      case ControlKind::kEdit:
        // Nothing the user types is kept by the browser: no suggestions
        // from earlier visits, no texts restored on reload.
        out << "<input" << Attribute("type", "text") << Attribute("class", "edit")
            << Attribute("id", control.name) << Attribute("name", control.name)
            << Attribute("value", control.text) << tab_stop(control.name)
            << Attribute("autocomplete", "off") << Attribute("spellcheck", "false")
            << Attribute("autocapitalize", "off");
        if (std::ranges::find(labelled, control.name) == labelled.end() &&
            !control.accessible_name.empty()) {
          out << Attribute("aria-label", control.accessible_name);
        }
        out << ">\n";
        break;
      case ControlKind::kButton:
        out << "<button" << Attribute("type", "button") << Attribute("class", "button") << common
            << tab_stop(control.name);
        if (!control.on_click.empty()) out << Attribute("data-onclick", control.on_click);
        if (!control.accessible_name.empty() && control.accessible_name != control.text) {
          out << Attribute("aria-label", control.accessible_name);
        }
        out << ">" << Html(control.text) << "</button>\n";
        break;
    }
  }
  out << "</div>\n</main>";

  std::string html(page);
  Replace(html, "@FORM_CAPTION@", Html(form.caption), "page");
  Replace(html, "@FORM@", out.str(), "page");
  return html;
}

std::string FormStyle(const FormDescription& form, std::string_view style) {
  if (form.pixels_per_inch <= 0) throw FormError("the form " + form.name + " has no resolution");
  const int ppi = form.pixels_per_inch;
  std::ostringstream out;
  // The window's width, which the page scales it by to fit a narrow screen.
  out << ":root { --form-width:" << CssPixels(form.geometry.width, ppi) << "px }\n";
  out << CssId(form.name) << " { width:" << CssPixels(form.geometry.width, ppi)
      << "px;height:" << CssPixels(form.geometry.height, ppi)
      << "px;background-color:" << CssColor(form) << ";" << CssFont(form.font, ppi) << " }\n";
  for (const ControlDescription& control : form.controls) {
    // Labels size themselves to their caption from their designed top-left
    // corner, as in the desktop windows, so that a substituted font is never
    // clipped; every other control has its designed size.
    std::string rules = control.kind == ControlKind::kLabel
                            ? "left:" + std::to_string(CssPixels(control.geometry.left, ppi)) +
                                  "px;top:" + std::to_string(CssPixels(control.geometry.top, ppi)) +
                                  "px"
                            : CssBox(control.geometry, ppi);
    if (control.font) rules += ";" + CssFont(*control.font, ppi);
    out << CssId(control.name) << " { " << rules << " }\n";
  }
  std::string css(style);
  Replace(css, "@FORM_STYLE@", out.str(), "stylesheet");
  return css;
}

}  // namespace newton
