#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell_common/form_error.h"

namespace newton {

// The form as designed, as both window shells build it: what the Designer
// file ui/main_window.ui says, free of any toolkit. Texts are UTF-8;
// positions and sizes are pixels at the designed resolution.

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

struct ControlDescription {
  ControlKind kind = ControlKind::kLabel;
  std::string name;                  // Label1, Edit1, Button1, ...
  DesignedRect geometry;             // within the window's client area
  std::string text;                  // a label's or button's caption, an edit's text
  std::optional<DesignedFont> font;  // none: the form's font
  std::string on_click;              // a button's click handler by name, or empty
  std::string accessible_name;
  friend bool operator==(const ControlDescription&, const ControlDescription&) = default;
};

struct FormDescription {
  std::string class_name;  // TForm1
  std::string name;        // Form1
  std::string caption;
  DesignedRect geometry;  // the outer size, frame included
  DesignedFont font;
  int pixels_per_inch = 0;
  std::string color;                         // a system colour by name, e.g. clBtnFace
  std::vector<ControlDescription> controls;  // in the order of the file
  std::vector<std::string> tab_order;        // control names
  friend bool operator==(const FormDescription&, const FormDescription&) = default;

  // The control of that name; throws FormError when there is none.
  [[nodiscard]] const ControlDescription& Control(std::string_view control_name) const;
};

using Handler = std::function<void()>;

// Binds each button that names a click handler to that handler of
// `handlers`: the result maps the button's name to its handler. Throws
// FormError when a button names a handler that is not in `handlers`, or
// when one of `handlers` ends up bound to no button.
std::map<std::string, Handler> BindClickHandlers(const FormDescription& form,
                                                 const std::map<std::string, Handler>& handlers);

}  // namespace newton
