#pragma once

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace newton {

inline bool IsScalarValue(char32_t c) { return c < 0xD800 || (c >= 0xE000 && c <= 0x10FFFF); }

// Every scalar value of the plane that begins at `plane`, in UTF-32LE: the
// tests convert a plane in one call of iconv, not a code point a call.
inline std::string PlaneUtf32(char32_t plane) {
  std::string utf32;
  for (char32_t c = plane; c < plane + 0x10000; ++c) {
    if (!IsScalarValue(c)) continue;
    for (std::size_t i = 0; i < 4; ++i) utf32 += static_cast<char>((c >> (8 * i)) & 0xFFU);
  }
  return utf32;
}

// The length of the sequence that begins `utf8`, iconv's output, which is
// well-formed: how the tests cut a converted plane into its code points.
inline std::size_t Utf8SequenceLength(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// One iconv conversion state, closed when done: the C library's converter,
// the independent oracle of the UTF-8 and UTF-16 tests.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    // iconv_open fails with the handle (iconv_t)-1.
    if (reinterpret_cast<std::intptr_t>(handle_) == -1)
      throw std::runtime_error("no iconv converter");
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts from the front of `input` into at most `room` bytes; returns
  // the bytes written, and `input` keeps what was not read.
  std::string Convert(std::string_view& input, std::size_t room) {
    std::string output;
    Run(input, room, output);
    return output;
  }

  // The whole input converted; empty when iconv refuses any of it.
  std::optional<std::string> ConvertWhole(std::string_view input) {
    std::string output;
    if (!Run(input, 4 * input.size() + 8, output) || !input.empty()) return std::nullopt;
    return output;
  }

 private:
  // Whether iconv took all it was given without an error.
  bool Run(std::string_view& input, std::size_t room, std::string& output) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    output.assign(room, '\0');
    // iconv's interface takes non-const pointers; it does not write the input.
    std::string in(input);
    char* in_pointer = in.data();
    std::size_t in_left = in.size();
    char* out_pointer = output.data();
    std::size_t out_left = output.size();
    const bool whole = iconv(handle_, &in_pointer, &in_left, &out_pointer, &out_left) !=
                       static_cast<std::size_t>(-1);
    input.remove_prefix(in.size() - in_left);
    output.resize(output.size() - out_left);
    return whole;
  }

  iconv_t handle_;
};

}  // namespace newton
