#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "shell_common/form_model.h"

namespace newton {

using HandlerGuard = std::function<void(const Handler&)>;

// Connects the clicked signal of each button that the form binds to one of
// `handlers` (BindClickHandlers) to that handler, run through `guard`; the
// buttons are found among `controls` by name. Throws FormError as
// BindClickHandlers does, and when a bound button is not among `controls`
// or is no button.
void ConnectClickHandlers(const FormDescription& form,
                          const std::map<std::string, QWidget*>& controls,
                          const std::map<std::string, Handler>& handlers,
                          const HandlerGuard& guard);

}  // namespace newton
