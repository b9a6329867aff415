#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/decimal_separator.h"
#include "numerics/extended.h"

namespace newton::fuzz {

using numerics::Extended;

// Ends the run as a finding: prints what was expected and aborts, which
// libFuzzer reports as a crash and saves the input for.
[[noreturn]] void Fail(std::string_view what, std::string_view text);

inline void Check(bool holds, std::string_view what, std::string_view text = {}) {
  if (!holds) Fail(what, text);
}

// The decimal separators the targets try: the usual two and a two-byte one
// (U+066B, the Arabic decimal separator), so that a separator is not always
// one byte. The chosen one is the run's separator until the next choice:
// CheckWrittenReal uses it and a finding reports it.
const DecimalSeparator& ChooseSeparator(std::uint8_t choice);
const DecimalSeparator& CurrentSeparator();

// The message TextToReal and TextToInteger raise for a text they reject.
std::string RealMessage(std::string_view text);
std::string IntegerMessage(std::string_view text);

// What the reading rules say of a real text, worked out from the rules
// alone: whether the grammar accepts it and, if so, the plain ASCII number
// "[-]digits.digitse[-]exponent" it stands for.
struct RealGrammar {
  bool accepted = false;
  std::string number;
};
RealGrammar ReadRealGrammar(std::string_view text, std::string_view separator);

// The value of a plain ASCII number rounded once to the extended format,
// subnormal range included, by MPFR. Sets overflows when the value is beyond
// the largest extended; the result is then meaningless.
Extended OracleValue(const std::string& number, bool& overflows);

// What the reading rules say of an integer text: accepted or not and, if so,
// its value. Written from the rules alone.
struct IntegerGrammar {
  bool accepted = false;
  std::int32_t value = 0;
};
IntegerGrammar ReadIntegerGrammar(std::string_view text);

// Checks everything RealToText promises for a finite value under the current
// separator: the digits are the value rounded half up to 15 significant
// digits (by MPFR), the notation is the fixed or scientific one the magnitude
// calls for, the text reads back without error and, when what it reads back
// is a normal value or zero, writes the same text again; a text that reads
// back below the normal range is written as "0".
void CheckWrittenReal(Extended value);

}  // namespace newton::fuzz
