/*
 * Stores each error's message and returns it as a C string through what() or whole through
 * Message(); the three arithmetic errors have fixed texts.
 */
#include "core/errors.h"

#include <utility>

namespace newton {

NewtonError::NewtonError(std::string message) : message_(std::move(message)) {}

const char* NewtonError::what() const noexcept { return message_.c_str(); }

const std::string& NewtonError::Message() const noexcept { return message_; }

EZeroDivide::EZeroDivide() : NewtonError("Floating point division by zero") {}

EInvalidOp::EInvalidOp() : NewtonError("Invalid floating point operation") {}

EOverflow::EOverflow() : NewtonError("Floating point overflow") {}

}  // namespace newton
