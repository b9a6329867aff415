/*
 * Turns an exception into error-box text; the full stop follows byte order, as below.
 */
#include "shell_common/error_text.h"

#include "core/errors.h"

namespace newton {

std::string ErrorBoxText(std::string message) {
  // For example, "bad field" ends in 'd' (0x64, after '.' at 0x2E) and becomes "bad field.";
  // "done." and "done " stay as they are.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

std::string ErrorMessage(const std::exception& error) {
  if (const auto* newton_error = dynamic_cast<const NewtonError*>(&error)) {
    return newton_error->Message();
  }
  return error.what();
}

}  // namespace newton
