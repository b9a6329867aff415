#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell_common/form_error.h"

namespace newton {

// The form as designed, as all three windows build it: what the Designer
// file ui/main_window.ui says, free of any toolkit, with the rules that turn
// it into a window. Each window only maps these to its toolkit. Texts are
// UTF-8; positions and sizes are pixels at the designed resolution. What the
// description has no field for is the same in every form, and the reader of
// the Designer file refuses a file that says otherwise: a caption is plain
// text (no markup, no mnemonic), no button is pressed by Enter, and the
// window is filled with its colour.

enum class ControlKind { kLabel, kEdit, kButton };

struct DesignedRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DesignedRect&, const DesignedRect&) = default;
};

struct DesignedFont {
  std::string family;
  int point_size = 0;
  friend bool operator==(const DesignedFont&, const DesignedFont&) = default;
};

// The most characters an edit takes when the form gives no limit, as in a
// Designer file that leaves maxLength out.
constexpr int kDefaultMaxLength = 32767;

struct ControlDescription {
  ControlKind kind = ControlKind::kLabel;
  std::string name;                  // Label1, Edit1, Button1, ...
  DesignedRect geometry;             // within the window's client area
  std::string text;                  // a label's or button's caption, an edit's text
  std::optional<DesignedFont> font;  // none: the form's font
  std::string on_click;              // a button's click handler by name, or empty
  std::string accessible_name;
  std::string buddy;  // a label's: the edit it names (Designer's buddy), or empty
  // An edit's: the most UTF-16 code units it takes (at least 1), and
  // whether the user may change its text (the program still may).
  int max_length = kDefaultMaxLength;
  bool read_only = false;
  friend bool operator==(const ControlDescription&, const ControlDescription&) = default;
};

struct FormDescription {
  std::string class_name;  // TForm1
  std::string name;        // Form1
  std::string caption;
  // The frame's place on the screen and its outer size, frame included. The
  // place is in pixels whatever the screen's resolution; the size is at the
  // designed resolution.
  DesignedRect geometry;
  DesignedFont font;
  int pixels_per_inch = 0;
  std::string color;                         // a system colour by name, e.g. clBtnFace
  std::vector<ControlDescription> controls;  // in the order of the file
  std::vector<std::string> tab_order;        // control names
  friend bool operator==(const FormDescription&, const FormDescription&) = default;

  // The control of that name and its index in `controls`; both throw
  // FormError when there is none.
  [[nodiscard]] const ControlDescription& Control(std::string_view control_name) const;
  [[nodiscard]] std::size_t IndexOf(std::string_view control_name) const;

  // The resolution the form was designed at, in pixels per inch; throws
  // FormError when the form gives none.
  [[nodiscard]] int DesignedPixelsPerInch() const;

  // The control's place in the tab order from 0, or none when Tab passes
  // it by.
  [[nodiscard]] std::optional<std::size_t> TabPosition(std::string_view control_name) const;
};

// A length of `designed` pixels at the form's resolution on a screen of
// `pixels_per_inch`, rounded to the nearest pixel (halves away from zero).
int ScaledPixels(int designed, int designed_pixels_per_inch, int pixels_per_inch);

// The character height in pixels of the font on a screen of
// `pixels_per_inch`, rounded to the nearest pixel: points are 1/72 inch, so
// 8 points at 96 pixels per inch are 11 pixels, 12 points 16 pixels.
int FontPixelHeight(const DesignedFont& font, int pixels_per_inch);

// The system colours a form may name, each window taking its own system's.
enum class SystemColor { kButtonFace };

// The colour the form's Color names; throws FormError for a name not known.
SystemColor FormColor(const FormDescription& form);

// The label that names an edit, which screen readers announce for it: the
// label whose buddy it is. Null when no label names it.
const ControlDescription* NamingLabel(const FormDescription& form, const ControlDescription& edit);

// How a control takes the keyboard: a label never; a control in the tab
// order by Tab and by a click; any other only by a click.
enum class Focus { kNone, kClick, kTabAndClick };
Focus ControlFocus(const FormDescription& form, const ControlDescription& control);

// The order a window creates its controls in, as indexes into
// `form.controls`, which is the order of its children and of the page's
// elements: the labels that name no edit (the headings) first, then the tab
// stops in tab order, each just after the label that names it (so that
// screen readers meet the label first), then whatever is left in the order
// of the file.
std::vector<std::size_t> CreationOrder(const FormDescription& form);

using Handler = std::function<void()>;

// Binds each button that names a click handler to that handler of
// `handlers`: the result maps the button's name to its handler. Throws
// FormError when a button names a handler that is not in `handlers`, or
// when one of `handlers` ends up bound to no button.
std::map<std::string, Handler> BindClickHandlers(const FormDescription& form,
                                                 const std::map<std::string, Handler>& handlers);

}  // namespace newton
