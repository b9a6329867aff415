#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>

#include "shell_common/form_error.h"

namespace newton {

// The name of the dynamic property by which a form's button names the
// handler of its click, e.g. OnClick = "Button1Click".
inline constexpr char kOnClickProperty[] = "OnClick";

using Handler = std::function<void()>;
using HandlerGuard = std::function<void(const Handler&)>;

// Connects the clicked signal of every button of the form that names a
// handler to that handler of `handlers`, run through `guard`. Throws
// FormError when a named handler is not in `handlers` or when one of
// `handlers` ends up bound to no button.
void BindClickHandlers(QWidget& form, const std::map<QString, Handler>& handlers,
                       const HandlerGuard& guard);

}  // namespace newton
