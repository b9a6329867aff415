/*
 * Decodes and encodes UTF-8 one code point at a time. NextCodePoint sizes a sequence from its lead
 * byte, then checks the continuation bytes and the value's range. On any failure it drops exactly
 * one byte, so a caller's loop always advances. AppendUtf8 writes the shortest form for each
 * value.
 */
#include "core/utf8.h"

#include <cstddef>

namespace newton {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace

std::optional<char32_t> NextCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  std::size_t length = 1;
  char32_t code_point = lead;
  char32_t least = 0;
  // least is the smallest value that needs this many bytes, and any decoded value below it is an
  // overlong form: C0 80 decodes to 0, which is below 0x80, so it is rejected.
  if (lead >= 0xC0U && lead < 0xE0U) {
    length = 2;
    code_point = lead & 0x1FU;
    least = 0x80;
  } else if (lead >= 0xE0U && lead < 0xF0U) {
    length = 3;
    code_point = lead & 0x0FU;
    least = 0x800;
  } else if (lead >= 0xF0U && lead < 0xF5U) {
    length = 4;
    code_point = lead & 0x07U;
    least = 0x10000;
  } else if (lead >= 0x80U) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  if (text.size() < length) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) {
      text.remove_prefix(1);
      return std::nullopt;
    }
    code_point = (code_point << 6U) | (byte & 0x3FU);
  }
  if (code_point < least || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point < 0xE000)) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  text.remove_prefix(length);
  return code_point;
}

void AppendUtf8(std::string& text, char32_t code_point) {
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    text += static_cast<char>(0xC0U | (code_point >> 6U));
    text += static_cast<char>(0x80U | (code_point & 0x3FU));
  } else if (code_point < 0x10000) {
    text += static_cast<char>(0xE0U | (code_point >> 12U));
    text += static_cast<char>(0x80U | ((code_point >> 6U) & 0x3FU));
    text += static_cast<char>(0x80U | (code_point & 0x3FU));
  } else {
    text += static_cast<char>(0xF0U | (code_point >> 18U));
    text += static_cast<char>(0x80U | ((code_point >> 12U) & 0x3FU));
    text += static_cast<char>(0x80U | ((code_point >> 6U) & 0x3FU));
    text += static_cast<char>(0x80U | (code_point & 0x3FU));
  }
}

}  // namespace newton
