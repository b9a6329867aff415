// The software extended type against the x87 unit on any two operands: every
// operation and comparison must give the hardware's result bit for bit, a
// NaN's sign and payload included. Input: two values of ten bytes
// each (significand, then sign and exponent, as the x87 stores them); the
// integer bit is set to what the exponent requires, so both are canonical.

#include <array>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_checks.h"
#include "numerics/soft_extended.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "the software extended fuzzer compares with the x87 unit"
#endif

namespace {

using newton::numerics::ExtendedBits;
using newton::numerics::SoftExtended;
using newton::numerics::X87Bits;
using newton::numerics::X87Value;

// Each operand takes ten bytes: an eight-byte significand, then the two-byte sign and exponent. An
// input therefore holds both operands in its first twenty bytes.
constexpr std::size_t kExtendedBytes = 10;

// The bytes are copied in host order, which is little-endian on the x86 targets this file is
// limited to. The integer bit is then forced to match the exponent: clear for exponent 0 (zero and
// subnormals), set for every other exponent, infinities and NaNs included. For example, exponent
// 0x3FFF with significand 0 becomes 0x3FFF:8000000000000000, which is 1.
ExtendedBits Read(const std::uint8_t* data) {
  ExtendedBits bits;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&bits.significand, data, sizeof bits.significand);
  std::memcpy(&sign_exponent, data + sizeof bits.significand, sizeof sign_exponent);
  bits.negative = (sign_exponent & 0x8000U) != 0;
  bits.exponent =
      static_cast<std::uint16_t>(sign_exponent & newton::numerics::kExtendedMaxExponent);
  if (bits.exponent == 0) {
    bits.significand &= ~newton::numerics::kIntegerBit;
  } else {
    bits.significand |= newton::numerics::kIntegerBit;
  }
  return bits;
}

// The text is a sign, four hex exponent digits, a colon and sixteen significand digits: 22
// characters, well inside the buffer.
std::array<char, 48> Hex(const ExtendedBits& bits) {
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%c%04x:%016" PRIx64, bits.negative ? '-' : '+',
                static_cast<unsigned>(bits.exponent), bits.significand);
  return text;
}

// Returns quietly when both results have the same bits. Otherwise it fails with both operands, the
// operation and both results in the message.
void Expect(const char* operation, const ExtendedBits& a, const ExtendedBits& b,
            const ExtendedBits& soft, const ExtendedBits& native) {
  if (soft == native) return;
  std::array<char, 256> what{};
  std::snprintf(what.data(), what.size(), "%s %s %s: software %s, x87 %s", Hex(a).data(), operation,
                Hex(b).data(), Hex(soft).data(), Hex(native).data());
  newton::fuzz::Fail(what.data(), {});
}

// Reports a comparison the same way, printing each answer as 0 or 1.
void ExpectRelation(const char* relation, const ExtendedBits& a, const ExtendedBits& b, bool soft,
                    bool native) {
  if (soft == native) return;
  std::array<char, 256> what{};
  std::snprintf(what.data(), what.size(), "%s %s %s: software %d, x87 %d", Hex(a).data(), relation,
                Hex(b).data(), static_cast<int>(soft), static_cast<int>(native));
  newton::fuzz::Fail(what.data(), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Shorter inputs are skipped, and bytes past the twentieth are ignored.
  if (size < 2 * kExtendedBytes) return 0;
  const ExtendedBits a_bits = Read(data);
  const ExtendedBits b_bits = Read(data + kExtendedBytes);
  const SoftExtended a = SoftExtended::FromBits(a_bits);
  const SoftExtended b = SoftExtended::FromBits(b_bits);
  const long double x = X87Value(a_bits);
  const long double y = X87Value(b_bits);
  Expect("+", a_bits, b_bits, (a + b).Bits(), X87Bits(x + y));
  Expect("-", a_bits, b_bits, (a - b).Bits(), X87Bits(x - y));
  Expect("*", a_bits, b_bits, (a * b).Bits(), X87Bits(x * y));
  Expect("/", a_bits, b_bits, (a / b).Bits(), X87Bits(x / y));
  // Negation uses only a; b appears only in the failure message.
  Expect("negate", a_bits, b_bits, (-a).Bits(), X87Bits(-x));
  // Each relation is checked on its own. With a NaN operand, == and every ordered relation are
  // false while != is true, so none can be derived from another.
  ExpectRelation("==", a_bits, b_bits, a == b, x == y);
  ExpectRelation("!=", a_bits, b_bits, a != b, x != y);
  ExpectRelation("<", a_bits, b_bits, a < b, x < y);
  ExpectRelation("<=", a_bits, b_bits, a <= b, x <= y);
  ExpectRelation(">", a_bits, b_bits, a > b, x > y);
  ExpectRelation(">=", a_bits, b_bits, a >= b, x >= y);
  return 0;
}
