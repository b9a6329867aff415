#pragma once

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace newton {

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
