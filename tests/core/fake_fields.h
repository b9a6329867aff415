#pragma once

// The four fields as texts, for the tests, the table of Run presses and the
// fuzz targets to press Run over: each read and write is logged in order.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run_command.h"

namespace newton::test {

class FakeFields final : public FieldAccess {
 public:
  FakeFields(std::string edit1, std::string edit2, std::string edit3, std::string edit4)
      : texts_{std::move(edit1), std::move(edit2), std::move(edit3), std::move(edit4)} {}
  explicit FakeFields(std::array<std::string, 4> texts) : texts_(std::move(texts)) {}

  [[nodiscard]] std::string GetText(Field field) const override {
    reads_.push_back(field);
    log_.push_back("get " + Name(field));
    return texts_.at(Index(field));
  }
  void SetText(Field field, std::string_view text) override {
    writes_.push_back(field);
    log_.push_back("set " + Name(field));
    texts_.at(Index(field)) = std::string(text);
  }

  [[nodiscard]] const std::string& Text(Field field) const { return texts_.at(Index(field)); }
  // Edit1 to Edit4.
  [[nodiscard]] const std::array<std::string, 4>& Texts() const { return texts_; }
  // Every access, "get Edit4" or "set Edit2", in order.
  [[nodiscard]] const std::vector<std::string>& Log() const { return log_; }
  [[nodiscard]] const std::vector<Field>& Reads() const { return reads_; }
  [[nodiscard]] const std::vector<Field>& Writes() const { return writes_; }

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
  static std::string Name(Field field) { return "Edit" + std::to_string(Index(field) + 1); }

  std::array<std::string, 4> texts_;
  mutable std::vector<std::string> log_;
  mutable std::vector<Field> reads_;
  std::vector<Field> writes_;
};

}  // namespace newton::test
