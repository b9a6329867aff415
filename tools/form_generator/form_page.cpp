#include "tools/form_generator/form_page.h"

#include <algorithm>
#include <cstdio>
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

}  // namespace

std::string FormPage(const FormDescription& form, std::string_view page) {
  const int ppi = form.DesignedPixelsPerInch();
  // Each label that names an edit, by the label's index: the edit's name.
  std::vector<std::string> label_for(form.controls.size());
  std::vector<std::string> labelled;
  for (const ControlDescription& edit : form.controls) {
    const ControlDescription* label = NamingLabel(form, edit);
    if (label == nullptr) continue;
    label_for[form.IndexOf(label->name)] = edit.name;
    labelled.push_back(edit.name);
  }
  const auto tab_index = [&form](const std::string& name) {
    const std::optional<std::size_t> position = form.TabPosition(name);
    return position ? std::to_string(*position + 1) : std::string("-1");
  };

  std::ostringstream out;
  const std::string caption_id = form.name + "-caption";
  out << "<div" << Attribute("class", "form") << Attribute("id", form.name)
      << Attribute("role", "group") << Attribute("aria-labelledby", caption_id)
      << Attribute("style",
                   "width:" + std::to_string(CssPixels(form.geometry.width, ppi)) +
                       "px;height:" + std::to_string(CssPixels(form.geometry.height, ppi)) +
                       "px;background-color:" + CssColor(form) + ";" + CssFont(form.font, ppi))
      << ">\n<div" << Attribute("class", "caption") << Attribute("id", caption_id) << ">"
      << Html(form.caption) << "</div>\n<div" << Attribute("class", "client") << ">\n";
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    const ControlDescription& control = form.controls[i];
    // Labels size themselves to their caption from their designed top-left
    // corner, as in the desktop windows, so that a substituted font is never
    // clipped; every other control has its designed size.
    std::string style = control.kind == ControlKind::kLabel
                            ? "left:" + std::to_string(CssPixels(control.geometry.left, ppi)) +
                                  "px;top:" + std::to_string(CssPixels(control.geometry.top, ppi)) +
                                  "px"
                            : CssBox(control.geometry, ppi);
    if (control.font) style += ";" + CssFont(*control.font, ppi);
    const std::string common = Attribute("id", control.name) + Attribute("style", style);
    switch (control.kind) {
      case ControlKind::kLabel:
        if (label_for[i].empty()) {
          out << "<div" << Attribute("class", "label") << common << ">" << Html(control.text)
              << "</div>\n";
        } else {
          out << "<label" << Attribute("class", "label") << Attribute("for", label_for[i]) << common
              << ">" << Html(control.text) << "</label>\n";
        }
        break;
      case ControlKind::kEdit:
        // Nothing the user types is kept by the browser: no suggestions
        // from earlier visits, no texts restored on reload.
        out << "<input" << Attribute("type", "text") << Attribute("class", "edit") << common
            << Attribute("name", control.name) << Attribute("value", control.text)
            << Attribute("tabindex", tab_index(control.name)) << Attribute("autocomplete", "off")
            << Attribute("spellcheck", "false") << Attribute("autocapitalize", "off");
        if (std::ranges::find(labelled, control.name) == labelled.end() &&
            !control.accessible_name.empty()) {
          out << Attribute("aria-label", control.accessible_name);
        }
        out << ">\n";
        break;
      case ControlKind::kButton:
        out << "<button" << Attribute("type", "button") << Attribute("class", "button") << common
            << Attribute("tabindex", tab_index(control.name));
        if (!control.on_click.empty()) out << Attribute("data-onclick", control.on_click);
        if (!control.accessible_name.empty() && control.accessible_name != control.text) {
          out << Attribute("aria-label", control.accessible_name);
        }
        out << ">" << Html(control.text) << "</button>\n";
        break;
    }
  }
  out << "</div>\n</div>";

  std::string html(page);
  const auto replace = [&html](std::string_view marker, const std::string& text) {
    const std::size_t at = html.find(marker);
    if (at == std::string::npos) {
      throw std::runtime_error("the page has no " + std::string(marker));
    }
    html.replace(at, marker.size(), text);
  };
  replace("@FORM_CAPTION@", Html(form.caption));
  replace("@FORM@", out.str());
  return html;
}

}  // namespace newton
