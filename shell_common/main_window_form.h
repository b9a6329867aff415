#pragma once

#include "shell_common/form_model.h"

namespace newton {

// The main window's form as designed, written at build time by
// form_generator from ui/main_window.ui (library newton_main_window_form):
// every window is built from it.
FormDescription MainWindowForm();

}  // namespace newton
