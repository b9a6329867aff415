#pragma once

#include <stdexcept>

namespace newton {

// A form description that does not fit its class or cannot be read: a
// button names a handler the class lacks, a handler of the class is bound to
// no button, a control of a kind no window shows. Raised while the window is
// created (or while the form is compiled), it ends the program at start-up.
class FormError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace newton
