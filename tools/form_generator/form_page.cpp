#include "tools/form_generator/form_page.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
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

// A CSS pixel is 1/96 inch, and the browser scales it with its zoom and
// the screen's density. The designed pixels are those of the form's
// resolution, converted to CSS pixels; the font is given the whole-pixel
// height the desktop windows give it (FontPixelHeight).
constexpr int kCssPixelsPerInch = 96;

int CssPixels(int designed, int designed_pixels_per_inch) {
  return ScaledPixels(designed, designed_pixels_per_inch, kCssPixelsPerInch);
}

std::string CssFont(const DesignedFont& font, int pixels_per_inch) {
  // The page names the fonts that stand in for the designed one where it is
  // not installed (--substitute-fonts).
  return "font-family:" + CssString(font.family) + ",var(--substitute-fonts);font-size:" +
         std::to_string(CssPixels(FontPixelHeight(font, pixels_per_inch), pixels_per_inch)) + "px";
}

std::string CssBox(const DesignedRect& rect, int pixels_per_inch) {
  return "left:" + std::to_string(CssPixels(rect.left, pixels_per_inch)) +
         "px;top:" + std::to_string(CssPixels(rect.top, pixels_per_inch)) +
         "px;width:" + std::to_string(CssPixels(rect.width, pixels_per_inch)) +
         "px;height:" + std::to_string(CssPixels(rect.height, pixels_per_inch)) + "px";
}

// The system colour the form names, as CSS's system colour.
std::string CssColor(const FormDescription& form) {
  switch (FormColor(form)) {
    case SystemColor::kButtonFace:
      return "ButtonFace";
  }
  return "ButtonFace";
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

// Each label that names an edit, by the label's index: the edit's name;
// and the edits that have such a label.
struct Labels {
  std::vector<std::string> label_for;
  std::vector<std::string> labelled;
};

Labels FindLabels(const FormDescription& form) {
  Labels labels{std::vector<std::string>(form.controls.size()), {}};
  for (const ControlDescription& edit : form.controls) {
    const ControlDescription* label = NamingLabel(form, edit);
    if (label == nullptr) continue;
    labels.label_for[form.IndexOf(label->name)] = edit.name;
    labels.labelled.push_back(edit.name);
  }
  return labels;
}

}  // namespace

std::string FormPage(const FormDescription& form, std::string_view page) {
  const auto [label_for, labelled] = FindLabels(form);
  // Tab visits the controls in the document's order, the order every window
  // creates its controls in; one outside the tab order is left out of it.
  // The first tab stop has the focus at start-up, as in the desktop windows.
  const auto tab_stop = [&form](const ControlDescription& control) {
    if (ControlFocus(form, control) != Focus::kTabAndClick) return Attribute("tabindex", "-1");
    return form.tab_order.front() == control.name ? std::string(" autofocus") : std::string();
  };

  std::ostringstream out;
  const std::string caption_id = form.name + "-caption";
  out << "<main" << Attribute("class", "form") << Attribute("id", form.name)
      << Attribute("aria-labelledby", caption_id) << ">\n<div" << Attribute("class", "caption")
      << Attribute("id", caption_id) << Language(form.caption) << ">" << Html(form.caption)
      << "</div>\n<div" << Attribute("class", "client") << ">\n";
  bool heading = false;
  for (const std::size_t i : CreationOrder(form)) {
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
            << Attribute("value", control.text) << tab_stop(control)
            << Attribute("autocomplete", "off") << Attribute("spellcheck", "false")
            << Attribute("autocapitalize", "off");
        // The browser, as Qt and Win32, counts UTF-16 code units; the
        // largest limit is none.
        if (control.max_length < std::numeric_limits<int>::max()) {
          out << Attribute("maxlength", std::to_string(control.max_length));
        }
        if (control.read_only) out << " readonly";
        if (std::ranges::find(labelled, control.name) == labelled.end() &&
            !control.accessible_name.empty()) {
          out << Attribute("aria-label", control.accessible_name);
        }
        out << ">\n";
        break;
      case ControlKind::kButton:
        out << "<button" << Attribute("type", "button") << Attribute("class", "button") << common
            << tab_stop(control);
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
  const int ppi = form.DesignedPixelsPerInch();
  std::ostringstream out;
  // The window's size, which the page scales it by to fit a narrow screen.
  out << ":root { --form-width:" << CssPixels(form.geometry.width, ppi)
      << "px;--form-height:" << CssPixels(form.geometry.height, ppi) << "px }\n";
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
