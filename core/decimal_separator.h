#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace newton {

// The decimal separator both real conversions use: one character (one UTF-8
// code point of one to four bytes), "." unless made from a locale's.
class DecimalSeparator {
 public:
  DecimalSeparator();

  // The first character of a locale's decimal separator. When that is
  // empty, not valid UTF-8, or a character the number grammar already uses
  // (a digit, a sign, "E", "e", a space or a control character), the
  // separator is "." — such a separator would make texts ambiguous.
  static DecimalSeparator FromLocale(std::string_view locale_separator);

  [[nodiscard]] std::string_view Text() const { return {bytes_.data(), size_}; }

  friend bool operator==(const DecimalSeparator& a, const DecimalSeparator& b) {
    return a.Text() == b.Text();
  }

 private:
  explicit DecimalSeparator(std::string_view code_point);

  std::array<char, 4> bytes_{};
  std::uint8_t size_ = 0;
};

}  // namespace newton
