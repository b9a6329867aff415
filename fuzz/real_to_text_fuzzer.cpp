// Writes every kind of finite extended value, normal and subnormal, of any
// exponent and sign, and checks the text against MPFR's digits and the
// notation rules, then reads it back and writes it again. Input: one byte
// choosing the separator, then the value's ten bytes (significand, then sign
// and exponent, as the x87 stores them).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/field_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

constexpr std::size_t kExtendedBytes = 10;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// The value with the given significand and sign/exponent word. The x87's
// explicit integer bit is set to what the exponent requires, so the pattern is
// always a proper normal or subnormal number; an all-ones exponent (infinity,
// NaN) gives no value, since only finite values are ever written.
bool MakeExtended(std::uint64_t significand, std::uint16_t sign_exponent, newton::Extended& value) {
  if ((sign_exponent & kExponentMask) == kExponentMask) return false;
  significand =
      (sign_exponent & kExponentMask) == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
  std::array<unsigned char, sizeof(newton::Extended)> bytes{};
  std::memcpy(bytes.data(), &significand, sizeof significand);
  std::memcpy(bytes.data() + sizeof significand, &sign_exponent, sizeof sign_exponent);
  std::memcpy(&value, bytes.data(), sizeof value);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + kExtendedBytes) return 0;
  newton::fuzz::ChooseSeparator(data[0]);
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&significand, data + 1, sizeof significand);
  std::memcpy(&sign_exponent, data + 1 + sizeof significand, sizeof sign_exponent);
  newton::Extended value = 0;
  if (MakeExtended(significand, sign_exponent, value)) newton::fuzz::CheckWrittenReal(value);
  return 0;
}
