#include "fuzz/fuzz_checks.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "core/errors.h"
#include "core/field_text.h"
#include "numerics/fp_environment.h"

namespace newton::fuzz {

using namespace numerics;  // the extended type

namespace {

// The extended format in MPFR's terms, where a value is 0.1xxx * 2^e: the
// smallest subnormal, 2^-16445, has e = -16444, and the largest finite value,
// just below 2^16384, has e = 16384. With a 64-bit precision and
// mpfr_subnormalize this rounds exactly as the x87 format does.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;
constexpr mpfr_prec_t kExtendedPrecision = 64;

// Owns one MPFR number at the extended precision.
class MpfrNumber {
 public:
  MpfrNumber() { mpfr_init2(value_, kExtendedPrecision); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr Get() { return value_; }

 private:
  mpfr_t value_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Prints the text with every byte outside printable ASCII escaped, so a
// finding with NUL bytes or invalid UTF-8 can be read from the log.
void PrintEscaped(std::string_view text) {
  constexpr std::size_t kShown = 400;
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", byte);
    }
  }
  if (text.size() > kShown) std::fprintf(stderr, "... (%zu bytes in all)", text.size());
}

// The written form of a rounded magnitude 0.d1...dk * 10^e: fixed notation
// for e from -3 to 15, scientific notation outside.
std::string WrittenForm(bool negative, const std::string& digits, long e,
                        std::string_view separator) {
  std::string text = negative ? "-" : "";
  const auto k = static_cast<long>(digits.size());
  if (e >= -3 && e <= 0) {
    text += "0";
    text += separator;
    text += std::string(static_cast<std::size_t>(-e), '0') + digits;
  } else if (e >= 1 && e <= 15) {
    if (k <= e) {
      text += digits + std::string(static_cast<std::size_t>(e - k), '0');
    } else {
      text += digits.substr(0, static_cast<std::size_t>(e));
      text += separator;
      text += digits.substr(static_cast<std::size_t>(e));
    }
  } else {
    text += digits.substr(0, 1);
    if (k > 1) {
      text += separator;
      text += digits.substr(1);
    }
    text += "E" + std::to_string(e - 1);
  }
  return text;
}

// An integer of GMP's that frees itself.
class MpzNumber {
 public:
  MpzNumber() { mpz_init(value_); }
  ~MpzNumber() { mpz_clear(value_); }
  MpzNumber(const MpzNumber&) = delete;
  MpzNumber& operator=(const MpzNumber&) = delete;
  mpz_ptr Get() { return value_; }

 private:
  mpz_t value_;
};

// |value| exactly, from its fields: significand * 2^(exponent - 16446),
// subnormals as exponent 1 (no long double arithmetic, no C library).
void SetMagnitude(mpfr_ptr target, Extended value) {
  const ExtendedBits bits = ToBits(value);
  MpzNumber significand;
  mpz_import(significand.Get(), 1, -1, sizeof bits.significand, 0, 0, &bits.significand);
  const long binary = (bits.exponent == 0 ? 1L : static_cast<long>(bits.exponent)) - 16446;
  mpfr_set_z_2exp(target, significand.Get(), binary, MPFR_RNDN);
}

// A finite value of the extended format held by MPFR, as an Extended built
// from its fields.
Extended FromMpfr(mpfr_srcptr value) {
  ExtendedBits bits;
  bits.negative = mpfr_signbit(value) != 0;
  if (mpfr_zero_p(value)) return FromBits(bits);
  MpzNumber significand;
  const long binary = mpfr_get_z_2exp(significand.Get(), value);  // |value| = z * 2^binary
  mpz_abs(significand.Get(), significand.Get());
  const long top = binary + static_cast<long>(mpz_sizeinbase(significand.Get(), 2)) - 1;
  const long last_place = std::max(top - 63, -16445L);
  if (binary < last_place) {
    mpz_tdiv_q_2exp(significand.Get(), significand.Get(),
                    static_cast<mp_bitcnt_t>(last_place - binary));  // only zeros go
  } else {
    mpz_mul_2exp(significand.Get(), significand.Get(),
                 static_cast<mp_bitcnt_t>(binary - last_place));
  }
  mpz_export(&bits.significand, nullptr, -1, sizeof bits.significand, 0, 0, significand.Get());
  bits.exponent = top < -16382 ? 0 : static_cast<std::uint16_t>(top + 16383);
  return FromBits(bits);
}

// The magnitude of value as 15 significant digits rounded half up, trailing
// zeros dropped, and the exponent e of 0.d1...dk * 10^e. MPFR truncates the
// exact binary value to 16 digits; the 16th then decides, since any digit of
// 5 or more there means at least half a unit in the 15th place.
std::string FifteenDigits(Extended value, long& e) {
  MpfrNumber number;
  SetMagnitude(number.Get(), value);
  std::array<char, 24> printed{};
  mpfr_exp_t exponent = 0;
  mpfr_get_str(printed.data(), &exponent, 10, 16, number.Get(), MPFR_RNDZ);
  std::string digits(printed.data(), 15);
  e = exponent;
  if (printed[15] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits = "1" + std::string(14, '0');
      ++e;
    } else {
      ++digits[i - 1];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

}  // namespace

void Fail(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "\n*** newton property broken: %.*s\n*** text: '",
               static_cast<int>(what.size()), what.data());
  PrintEscaped(text);
  std::fprintf(stderr, "'\n*** decimal separator: '");
  PrintEscaped(CurrentSeparator().Text());
  std::fprintf(stderr, "'\n");
  std::abort();
}

namespace {
// The separator ChooseSeparator chose last, made when first asked for.
DecimalSeparator& Current() {
  static DecimalSeparator separator;
  return separator;
}
}  // namespace

const DecimalSeparator& ChooseSeparator(std::uint8_t choice) {
  static const std::array<DecimalSeparator, 3> kSeparators = {
      DecimalSeparator::FromLocale("."), DecimalSeparator::FromLocale(","),
      DecimalSeparator::FromLocale("\xd9\xab")};
  Current() = kSeparators[choice % kSeparators.size()];
  return Current();
}

const DecimalSeparator& CurrentSeparator() { return Current(); }

std::string RealMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

std::string IntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

RealGrammar ReadRealGrammar(std::string_view text, std::string_view separator) {
  RealGrammar result;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  const auto more = [&] { return i < text.size(); };
  while (more() && text[i] == ' ') ++i;
  std::string number;
  if (more() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  std::string integer_part;
  while (more() && IsDigit(text[i])) integer_part += text[i++];
  bool separator_taken = false;
  std::string fraction;
  if (text.substr(i).starts_with(separator)) {
    separator_taken = true;
    i += separator.size();
    while (more() && IsDigit(text[i])) fraction += text[i++];
  }
  if (integer_part.empty() && !separator_taken) return result;
  long exponent = 0;
  bool exponent_negative = false;
  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    if (at(i) == '+' || at(i) == '-') exponent_negative = text[i++] == '-';
    while (more() && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
  }
  while (more() && text[i] == ' ') ++i;
  if (more()) return result;
  result.accepted = true;
  number += (integer_part.empty() ? "0" : integer_part) + "." + (fraction.empty() ? "0" : fraction);
  number += std::string(exponent_negative ? "e-" : "e") + std::to_string(exponent);
  result.number = number;
  return result;
}

Extended OracleValue(const std::string& number, bool& overflows) {
  MpfrNumber value;
  char* end = nullptr;
  int ternary = mpfr_strtofr(value.Get(), number.c_str(), &end, 10, MPFR_RNDN);
  if (end != number.c_str() + number.size())
    Fail("the oracle could not read its own number", number);
  mpfr_subnormalize(value.Get(), ternary, MPFR_RNDN);
  overflows = mpfr_inf_p(value.Get()) != 0;
  return overflows ? Extended{} : FromMpfr(value.Get());
}

IntegerGrammar ReadIntegerGrammar(std::string_view text) {
  IntegerGrammar result;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  int base = 10;
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    rest.remove_prefix(2);
  } else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
    base = 16;
    rest.remove_prefix(1);
  }
  if (rest.empty()) return result;
  // The magnitude is kept only while it can still matter: past 2^32 no
  // text is accepted in either base.
  constexpr std::int64_t kBeyond = std::int64_t{1} << 33;
  std::int64_t magnitude = 0;
  for (const char c : rest) {
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return result;
    magnitude = std::min(magnitude * base + digit, kBeyond);
  }
  if (base == 16) {
    if (magnitude > 0xFFFFFFFF) return result;
    // The 32-bit pattern is a signed value; "-" negates that value.
    std::int64_t value =
        magnitude >= (std::int64_t{1} << 31) ? magnitude - (std::int64_t{1} << 32) : magnitude;
    if (negative) value = -value;
    if (value == (std::int64_t{1} << 31)) value = -value;  // -(-2^31) wraps to itself
    result.accepted = true;
    result.value = static_cast<std::int32_t>(value);
    return result;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return result;
  result.accepted = true;
  result.value = static_cast<std::int32_t>(value);
  return result;
}

void CheckWrittenReal(Extended value) {
  if (!IsFinite(value)) Fail("a value to be written is not finite", "");
  const DecimalSeparator& decimal_separator = CurrentSeparator();
  const std::string_view separator = decimal_separator.Text();
  const std::string text = RealToText(value, decimal_separator);
  if (IsZero(value) || IsSubnormal(value)) {
    Check(text == "0", "zero or a subnormal value is not written \"0\"", text);
    return;
  }
  long e = 0;
  const std::string digits = FifteenDigits(value, e);
  Check(text == WrittenForm(IsNegative(value), digits, e, separator),
        "written text is not the value rounded half up to 15 digits in its notation", text);

  Extended back = 0;
  try {
    back = TextToReal(text, decimal_separator);
  } catch (const std::exception&) {
    Fail("a written text does not read back", text);
  }
  Check(IsNegative(back) == IsNegative(value), "a written text reads back with another sign", text);
  const std::string again = RealToText(back, decimal_separator);
  if (!IsZero(back) && !IsSubnormal(back)) {
    Check(again == text, "a written text reads back as a value written differently", text);
  } else {
    Check(again == "0", "a written text that reads back below the normal range is not written 0",
          text);
  }
}

}  // namespace newton::fuzz

// Every target links this file, so libFuzzer finds its start-up hook here:
// the program's floating-point environment and the oracle's exponent range.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  newton::numerics::InitFloatingPointEnvironment();
  mpfr_set_emin(newton::fuzz::kExtendedEmin);
  mpfr_set_emax(newton::fuzz::kExtendedEmax);
  return 0;
}
