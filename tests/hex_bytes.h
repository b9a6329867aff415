#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace newton {

// Bytes as the tests show them in a failure: "E2 80 A6 ".
inline std::string Hex(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X ", static_cast<unsigned char>(byte));
    shown += text;
  }
  return shown;
}

}  // namespace newton
