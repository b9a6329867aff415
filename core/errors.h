#pragma once

#include <exception>
#include <string>

namespace newton {

// Base of every error the iteration raises. The message is the text the user
// is shown, without a final full stop; it may hold any bytes, NUL included,
// because a conversion message quotes the field's text whole. what() gives
// the same text as a C string and so stops at the first NUL: use Message().
class NewtonError : public std::exception {
 public:
  explicit NewtonError(std::string message);
  [[nodiscard]] const char* what() const noexcept override;
  [[nodiscard]] const std::string& Message() const noexcept;

 private:
  std::string message_;
};

// A field's text is not a number of the kind the field holds.
class EConvertError : public NewtonError {
 public:
  using NewtonError::NewtonError;
};

// A non-zero value divided by zero.
class EZeroDivide : public NewtonError {
 public:
  EZeroDivide();
};

// Zero divided by zero, or any other operation without a defined result.
class EInvalidOp : public NewtonError {
 public:
  EInvalidOp();
};

// A result beyond the largest extended value.
class EOverflow : public NewtonError {
 public:
  EOverflow();
};

}  // namespace newton
