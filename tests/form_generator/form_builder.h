#pragma once

#include "shell_common/form_model.h"

namespace newton {

// A form of the designed kind (TForm1 "Form1", MS Sans Serif 8 at 96 pixels
// per inch, the button face) at `geometry`, with no controls yet.
inline FormDescription NewForm(DesignedRect geometry) {
  FormDescription form;
  form.class_name = "TForm1";
  form.name = "Form1";
  form.caption = "Form1";
  form.geometry = geometry;
  form.font = {"MS Sans Serif", 8};
  form.pixels_per_inch = 96;
  form.color = "clBtnFace";
  return form;
}

// Adds a control to `form` and returns it, for the caller to complete.
inline ControlDescription& AddControl(FormDescription& form, ControlKind kind, const char* name,
                                      DesignedRect rect, const char* text) {
  ControlDescription& added = form.controls.emplace_back();
  added.kind = kind;
  added.name = name;
  added.geometry = rect;
  added.text = text;
  return added;
}

}  // namespace newton
