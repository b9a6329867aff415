// Writes the table of Run presses (see run_table.h) to standard output: a
// fixed, seeded list of inputs, each pressed once through RunCommand, with
// what the press wrote or the error it raised. scripts/make-run-table keeps
// tests/core/data/run_presses.tsv made by this tool; the core tests check
// that every row still gives what the table says, on every target.
//
// The inputs are made from integers only (seeded, with fixed mappings), so
// every build of the tool presses the same texts; only the worked sequences
// take their next root from the press before.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/run_command.h"
#include "numerics/fp_environment.h"
#include "tests/core/run_table.h"
#include "tests/numerics/random.h"

namespace newton::run_table {
namespace {

void Print(const Press& press, const Outcome& outcome) {
  std::printf("%s\n", Line(press, outcome).c_str());
}

using test::Random;
using test::UniformBelow;
using test::UniformIn;

std::string Digits(Random& random, long count) {
  std::string digits(1, static_cast<char>('1' + UniformBelow(random, 9)));
  for (long i = 1; i < count; ++i) digits += static_cast<char>('0' + UniformBelow(random, 10));
  return digits;
}

// digits (a leading non-zero digit) times 10^(magnitude - count + 1), that is
// d1.d2d3... * 10^magnitude, written as a user might: fixed notation when the
// magnitude is modest, "E" notation otherwise or when the dice say so.
std::string Number(Random& random, bool negative, const std::string& digits, long magnitude) {
  std::string text = negative ? "-" : "";
  const auto count = static_cast<long>(digits.size());
  const bool scientific = magnitude < -6 || magnitude > 20 || UniformBelow(random, 4) == 0;
  if (scientific) {
    text += digits.substr(0, 1);
    if (count > 1) text += "." + digits.substr(1);
    text += (UniformBelow(random, 2) == 0 ? "E" : "e") + std::to_string(magnitude);
  } else if (magnitude < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-magnitude - 1), '0') + digits;
  } else if (count <= magnitude + 1) {
    text += digits + std::string(static_cast<std::size_t>(magnitude + 1 - count), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(magnitude + 1)) + "." +
            digits.substr(static_cast<std::size_t>(magnitude + 1));
  }
  return text;
}

std::string RandomNumber(Random& random, long low_magnitude, long high_magnitude) {
  const bool negative = UniformBelow(random, 3) == 0;
  return Number(random, negative, Digits(random, UniformIn(random, 1, 17)),
                UniformIn(random, low_magnitude, high_magnitude));
}

std::string RandomCounter(Random& random) {
  switch (UniformBelow(random, 6)) {
    case 0:
      return "0";
    case 1:
      return std::to_string(UniformIn(random, -2147483648L, 2147483647L));
    case 2:
      return "2147483647";
    default:
      return std::to_string(UniformIn(random, 0, 1000));
  }
}

// The first 60 digits of pi, as the integer pi * 10^59.
constexpr std::string_view kPiDigits =
    "314159265358979323846264338327950288419716939937510582097494";

// The decimal digits of k * pi * 10^59 / divisor (divisor 1 or 2), exactly
// enough for the 16 or so digits taken from it.
std::string PiMultipleDigits(std::uint64_t k, unsigned divisor) {
  // Schoolbook: the digits of kPiDigits * k, least significant first.
  std::vector<unsigned> product;
  // k < 10^15 keeps the carry below k and every step below 10^16.
  std::uint64_t carry = 0;
  for (std::size_t i = kPiDigits.size(); i-- > 0;) {
    carry += static_cast<std::uint64_t>(kPiDigits[i] - '0') * k;
    product.push_back(static_cast<unsigned>(carry % 10));
    carry /= 10;
  }
  while (carry > 0) {
    product.push_back(static_cast<unsigned>(carry % 10));
    carry /= 10;
  }
  std::string digits;
  unsigned remainder = 0;
  for (std::size_t i = product.size(); i-- > 0;) {
    const unsigned value = remainder * 10 + product[i];
    digits += static_cast<char>('0' + value / divisor);
    remainder = value % divisor;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  return digits;
}

std::vector<Press> FixedPresses() {
  Random random(20261216);
  std::vector<Press> presses;
  const auto add = [&](std::string name, std::string edit4, std::string edit1, std::string edit2,
                       std::string separator = ".") {
    presses.push_back({std::move(name), std::move(edit4), std::move(edit1), std::move(edit2),
                       std::move(separator)});
  };

  for (int i = 0; i < 220; ++i) {
    const long kind = UniformIn(random, 0, 9);
    std::string root;
    std::string parameter;
    if (kind < 4) {  // roots and parameters of everyday size
      root = RandomNumber(random, -3, 3);
      parameter = RandomNumber(random, -2, 2);
    } else if (kind < 7) {  // across magnitudes
      root = RandomNumber(random, -30, 30);
      parameter = RandomNumber(random, -20, 20);
    } else if (kind < 9) {  // tiny and huge parameters
      root = RandomNumber(random, -5, 5);
      parameter = RandomNumber(random, -4000, 4000);
    } else {  // extreme roots
      root = RandomNumber(random, -4940, 4930);
      parameter = RandomNumber(random, -3, 3);
    }
    add("random_" + std::to_string(i), root, parameter, RandomCounter(random));
  }

  for (int i = 0; i < 40; ++i) {  // large |x|, up to and beyond 2^63
    const long magnitude = UniformIn(random, 15, 22);
    add("large_root_" + std::to_string(i), RandomNumber(random, magnitude, magnitude),
        RandomNumber(random, -2, 2), RandomCounter(random));
  }
  for (const char* root : {"9223372036854775807", "9223372036854775808", "9223372036854775809",
                           "9.22337203685477E18", "9.22337203685478E18", "-9.2233720368547758E18",
                           "1E19", "1E100", "1.18973149535723E4932"}) {
    add(std::string("two_to_63_") + std::to_string(presses.size()), root, "2", "0");
  }

  for (int i = 0; i < 60; ++i) {  // near multiples of pi and of pi/2
    const std::uint64_t k = UniformBelow(random, 3) == 0
                                ? static_cast<std::uint64_t>(UniformIn(random, 1, 100))
                                : 1 + UniformBelow(random, 1'000'000'000'000'000ULL);
    const unsigned divisor = UniformBelow(random, 2) == 0 ? 1 : 2;
    std::string digits = PiMultipleDigits(k, divisor);
    // pi * k has digits.size() - 59 digits before the point.
    const long magnitude = static_cast<long>(digits.size()) - 60;
    digits = digits.substr(0, static_cast<std::size_t>(UniformIn(random, 15, 20)));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const bool negative = UniformBelow(random, 4) == 0;
    add("near_pi_multiple_" + std::to_string(i), Number(random, negative, digits, magnitude),
        RandomNumber(random, -1, 1), RandomCounter(random));
  }

  for (int i = 0; i < 40; ++i) {  // the comma separator
    std::string root = RandomNumber(random, -6, 6);
    std::string parameter = RandomNumber(random, -2, 2);
    for (std::string* text : {&root, &parameter}) {
      for (char& c : *text) {
        if (c == '.') c = ',';
      }
    }
    add("comma_" + std::to_string(i), root, parameter, RandomCounter(random), ",");
  }
  add("comma_rejects_point", "1.5", "2", "0", ",");
  add("point_rejects_comma", "1,5", "2", "0");
  add("two_byte_separator",
      "1\xd9\xab"
      "5",
      "2", "0", "\xd9\xab");

  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string edit4, edit1, edit2;
  } errors[] = {
      {"empty_root", "", "2", "0"},
      {"empty_parameter", "2", "", "0"},
      {"empty_counter", "2", "2", ""},
      {"root_before_parameter", "x", "y", "0"},
      {"parameter_before_counter", "2", "y", "z"},
      {"counter_trailing_space", "2", "2", "1 "},
      {"counter_too_large", "2", "2", "2147483648"},
      {"counter_hex", "2", "2", "$7FFFFFFF"},
      {"counter_negative_hex", "2", "2", "-$10"},
      {"counter_wraps", "2", "2", "2147483647"},
      {"tab_in_root", "\t2", "2", "0"},
      {"nul_in_root", "2\0"s, "2", "0"},
      {"invalid_utf8", "\xff", "2", "0"},
      {"spaces_around", "  2  ", " 2 ", "  7"},
      {"only_separator", ".", "2", "0"},
      {"exponent_without_digits", "2E", "2e+", "0"},
      {"exponent_too_long", "1E5000", "2", "0"},
      {"root_overflows", "1E4933", "2", "0"},
      {"largest_root", "1.18973149535723176502E4932", "1", "0"},
      {"tiny_root", "1E-4950", "2", "0"},
      {"subnormal_parameter", "2", "3.6E-4951", "0"},
      {"zero_over_zero", "0", "1", "0"},
      {"division_by_zero", "3.14159265358979", "-1", "5"},
      {"parameter_overflows", "10", "1E4932", "5"},
      {"zero_parameter", "-12.5E3", "0", "41"},
      {"one_parameter_at_zero", "0", "1", "3"},
      {"negative_zero_root", "-0", "2", "0"},
      {"long_root", "1." + std::string(400, '3'), "2", "0"},
      {"long_zeros_then_one", "2." + std::string(5000, '0') + "1", "2", "0"},
  };
  for (const auto& e : errors) add(e.name, e.edit4, e.edit1, e.edit2);
  return presses;
}

// A sequence of presses, each from the texts the one before wrote.
void Sequence(const std::string& name, std::string root, const std::string& parameter,
              int presses) {
  std::string counter = "0";
  for (int press = 1; press <= presses; ++press) {
    const Press p{name + "_" + std::to_string(press), root, parameter, counter, "."};
    const Outcome outcome = PressRun(p);
    Print(p, outcome);
    if (!outcome.ok) return;
    root = outcome.texts[0];
    counter = outcome.texts[1];
  }
}

}  // namespace
}  // namespace newton::run_table

int main() {
  newton::numerics::InitFloatingPointEnvironment();
  using newton::run_table::Sequence;
  Sequence("worked_a2_x2", "2", "2", 8);
  Sequence("sequence_a10_x8", "8", "10", 8);
  Sequence("sequence_a_minus3_x1", "1", "-3", 6);
  Sequence("sequence_a1.5_x100", "100", "1.5", 8);
  for (const auto& press : newton::run_table::FixedPresses()) {
    newton::run_table::Print(press, newton::run_table::PressRun(press));
  }
  return 0;
}
