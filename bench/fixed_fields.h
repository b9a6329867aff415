#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/run_command.h"

namespace newton::bench {

// The first press of the worked example, every time: reads always give the
// same texts and writes are kept apart, so each iteration does the same work.
class FixedFields : public FieldAccess {
 public:
  [[nodiscard]] std::string GetText(Field field) const override {
    switch (field) {
      case Field::Edit1:
      case Field::Edit4:
        return "2";
      case Field::Edit2:
        return "0";
      case Field::Edit3:
        return "";
    }
    return "";
  }
  void SetText(Field field, std::string_view text) override {
    written_[static_cast<std::size_t>(field)] = text;
  }

 private:
  std::array<std::string, 4> written_;
};

}  // namespace newton::bench
