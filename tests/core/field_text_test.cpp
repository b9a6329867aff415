/*
 * Checks the core's text conversions. TextToReal and TextToInteger are run against tables of texts
 * they must accept, with their values, and texts they must reject, with the exact error message.
 * RealToText and IntegerToText are run against the texts they must write, and the file also checks
 * how DecimalSeparator picks a separator from a locale's. Each parameterized case is named after
 * its text by NameOfText, so a failing case shows what was read, and real values go through Exact
 * and are compared by their bits.
 */
#include "core/field_text.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/errors.h"
#include "tests/core/comma_locale.h"
#include "tests/numerics/extended_literal.h"

namespace newton {
namespace {

using namespace numerics;  // the extended type and its tests' literals

using namespace std::string_literals;

// A test's name that spells TEXT: its letters and digits as they are, every
// other byte by a word of its own ("point", "space", "x0A"), "empty" for
// the empty text; two texts never share a name.
std::string NameOfText(std::string_view text) {
  // The loop below yields nothing for an empty text, so the empty text gets a name of its own.
  if (text.empty()) return "empty";
  std::string name;
  // A byte's word is set off by underscores on both sides. For example, "-1.5" gives minus, then
  // _1, then _point, then _5, that is "minus_1_point_5".
  bool in_word = false;  // the name ends in a byte's word
  const auto add_word = [&name, &in_word](std::string_view word) {
    if (!name.empty()) name += '_';
    name += word;
    in_word = true;
  };
  for (const char c : text) {
    // Only ASCII letters and digits are copied, so every name is made of letters, digits and
    // underscores alone.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      if (in_word) name += '_';
      in_word = false;
      name += c;
      continue;
    }
    switch (c) {
      case '.':
        add_word("point");
        break;
      case ',':
        add_word("comma");
        break;
      case '+':
        add_word("plus");
        break;
      case '-':
        add_word("minus");
        break;
      case ' ':
        add_word("space");
        break;
      case '\t':
        add_word("tab");
        break;
      case '$':
        add_word("dollar");
        break;
      default: {
        std::array<char, 4> hex{};
        // Four chars hold the x, two hex digits and the terminator: byte 0xFF becomes "xFF" and a
        // NUL becomes "x00". The cast keeps a byte above 0x7F in a signed char from printing as a
        // long negative value.
        std::snprintf(hex.data(), hex.size(), "x%02X", static_cast<unsigned char>(c));
        add_word(hex.data());
      }
    }
  }
  return name;
}

// Names a case by its text.
template <typename Case>
std::string NameOfCase(const testing::TestParamInfo<Case>& info) {
  // if constexpr leaves the .text branch uninstantiated for plain string cases, which have no such
  // member.
  if constexpr (std::is_same_v<Case, std::string>) {
    return NameOfText(info.param);
  } else {
    return NameOfText(info.param.text);
  }
}

// Values are long double literals the extended format holds exactly (a hex
// literal where the decimal has no short exact form), converted by Exact, so
// that the table means the same with either extended type.
struct RealCase {
  std::string text;
  long double value;
  friend void PrintTo(const RealCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
  }
};

class TextToRealAccepts : public testing::TestWithParam<RealCase> {};

TEST_P(TextToRealAccepts, ReadsTheValue) {
  // Bits are compared rather than values so that the sign of a zero counts: "-." must read as
  // minus zero, which compares equal to plus zero.
  const Extended value = TextToReal(GetParam().text);
  const Extended expected = Exact(GetParam().value);
  EXPECT_TRUE(ToBits(value) == ToBits(expected))
      << "text '" << GetParam().text << "': " << testing::PrintToString(value) << " instead of "
      << testing::PrintToString(expected);
}

// The rows show that digits may be missing on either side of the separator and after an E or its
// sign, and that spaces may surround the number. An exponent of magnitude 4999 is still read,
// giving 0 where the value underflows (1E-4999), while 5000 is rejected.
INSTANTIATE_TEST_SUITE_P(
    Grammar, TextToRealAccepts,
    testing::Values(RealCase{"0", 0.0L}, RealCase{"1.5", 1.5L}, RealCase{"  +1.5  ", 1.5L},
                    RealCase{"-0.25", -0.25L}, RealCase{".", 0.0L}, RealCase{"-.", -0.0L},
                    RealCase{"5.", 5.0L}, RealCase{".5", 0.5L}, RealCase{"1e3", 1000.0L},
                    RealCase{"1E", 1.0L}, RealCase{"1E+", 1.0L}, RealCase{"2e-", 2.0L},
                    RealCase{"1E+2", 100.0L}, RealCase{"25E-2", 0.25L}, RealCase{"0E4999", 0.0L},
                    RealCase{"000012", 12.0L}, RealCase{"1E499", 0xc.7c265ea160544acp+1654L},
                    RealCase{"1e-4950", 0x3p-16445L}, RealCase{"1E-4999", 0.0L},
                    RealCase{"1.18973149535723176502e4932", 0xf.fffffffffffffffp+16380L},
                    RealCase{"0.1", 0xc.ccccccccccccccdp-7L}),
    NameOfCase<RealCase>);

class TextToRealRejects : public testing::TestWithParam<std::string> {};

TEST_P(TextToRealRejects, NamesTheWholeText) {
  const std::string& text = GetParam();
  try {
    TextToReal(text);
    ADD_FAILURE() << "accepted '" << text << "'";
  } catch (const EConvertError& error) {
    // The message quotes the whole text, not only the part read before the fault.
    EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
  }
}

// These are rejected: a tab anywhere, text after the number, a second point, a comma under the
// default point, hexadecimal, inf and nan, a NUL byte at either end, bytes outside ASCII, and
// exponents past the range, including 1E4933 and -1e4933 just above the largest value.
INSTANTIATE_TEST_SUITE_P(Grammar, TextToRealRejects,
                         testing::Values(""s, " "s, "+"s, "-"s, "+-1"s, "E5"s, ".Ex"s, "1,5"s,
                                         "\t1"s, "1\t"s, "1 2"s, "1..2"s, "1.2.3"s, "1E5000"s,
                                         "1E-5000"s, "1E49999"s, "1E4933"s, "1E4999"s, "-1e4933"s,
                                         "1e+-3"s, "0x10"s, "inf"s, "nan"s, "1\0"s, "\0001"s,
                                         "\xff"s, "1\xc2\xa0"s, "１"s),
                         NameOfCase<std::string>);

TEST(FieldText, CommaSeparatorReadsAndWritesCommas) {
  // Under a comma the point is refused and a lone comma reads as zero, as a lone point does under
  // the default, and the writer puts the comma where the point would go.
  const auto comma = DecimalSeparator::FromLocale(",");
  EXPECT_EQ(TextToReal("1,5", comma), Exact(1.5L));
  EXPECT_TRUE(IsZero(TextToReal(",", comma)));
  EXPECT_THROW(TextToReal("1.5", comma), EConvertError);
  EXPECT_EQ(RealToText(TextToReal("-2.5e-7"), comma), "-2,5E-7");
  EXPECT_EQ(RealToText(TextToReal("0.0001"), comma), "0,0001");
}

TEST(FieldText, MultiByteSeparatorIsOneCharacter) {
  const std::string arabic = "\xd9\xab";  // U+066B ARABIC DECIMAL SEPARATOR
  const auto separator = DecimalSeparator::FromLocale(arabic);
  EXPECT_EQ(separator.Text(), arabic);
  EXPECT_EQ(TextToReal("1" + arabic + "5", separator), Exact(1.5L));
  // The separator matches only as a whole: its first byte alone, at the end or before a digit, is
  // rejected.
  EXPECT_THROW(TextToReal("1\xd9", separator), EConvertError);
  EXPECT_THROW(TextToReal("1\xd9"
                          "5",
                          separator),
               EConvertError);
  EXPECT_EQ(RealToText(Exact(1.5L), separator), "1" + arabic + "5");
}

// The locale's first character is used unless the rows show it refused: a digit, a sign, an
// exponent letter, a space or a NUL give the point. A string with more than one character, such as
// ",.", gives its first one, and the multi-byte rows other than the Arabic separator fall back to
// the point.
TEST(FieldText, SeparatorIsTheFirstUsableCharacterOrAPoint) {
  const struct {
    std::string locale_separator;
    std::string separator;
  } cases[] = {{"", "."},
               {",", ","},
               {",.", ","},
               {"\xd9\xab", "\xd9\xab"},
               {"\xd9", "."},
               {"\xc0\xae", "."},
               {"5", "."},
               {"-", "."},
               {"e", "."},
               {" ", "."},
               {"\0"s, "."},
               {"\xed\xa0\x80", "."},
               {"\xf4\x90\x80\x80", "."}};
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalSeparator::FromLocale(c.locale_separator).Text(), c.separator)
        << "locale gave '" << c.locale_separator << "'";
  }
}

TEST(FieldText, ConversionsIgnoreTheProcessLocale) {
  // The result is copied because the next setlocale call may overwrite the string it returns.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, test::kCommaLocale), nullptr)
      << "the " << test::kCommaLocale
      << " locale is missing (scripts/install-deps test generates it)";
  const std::string real_text = RealToText(Exact(1.5L));
  const Extended value = TextToReal("1.5");
  // Both results are taken under the comma locale, then the previous locale comes back before any
  // check runs.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(real_text, "1.5");
  EXPECT_EQ(value, Exact(1.5L));
}

struct TextCase {
  long double value;  // exact in the extended format, see RealCase
  std::string text;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.text; }
};

class RealToTextWrites : public testing::TestWithParam<TextCase> {};

// Names a case of RealToText by the text it writes and the value's bits,
// which every target holds alike (the texts repeat: "0" is written for four
// values).
std::string NameOfValue(const testing::TestParamInfo<TextCase>& info) {
  // The bits tell apart the rows that write the same text. Minus zero is named
  // "0_from_minus_0000_0000000000000000" and 1.5 is "1_point_5_from_3FFF_C000000000000000"; the
  // longest pattern, 27 chars plus the terminator, fits the 32-char buffer.
  const ExtendedBits bits = ToBits(Exact(info.param.value));
  std::array<char, 32> pattern{};
  std::snprintf(pattern.data(), pattern.size(), "%s%04X_%016llX", bits.negative ? "minus_" : "",
                static_cast<unsigned>(bits.exponent),
                static_cast<unsigned long long>(bits.significand));
  return NameOfText(info.param.text) + "_from_" + pattern.data();
}

// The rows show at most 15 significant digits, rounded, with plain digits for up to 15 integer
// digits and down to 0.0001, and an exponent from 1E15 up and from 1E-5 down. Minus zero is
// written without a sign, and subnormals such as 2^-16445 and -2^-16383 are written as "0", while
// the smallest normal 2^-16382 is written out.
TEST_P(RealToTextWrites, TheLayout) {
  EXPECT_EQ(RealToText(Exact(GetParam().value)), GetParam().text);
}

// The extended values nearest 0.0001, 0.00001, -0.00000025, 1/3, 2/3 and
// 1E100 as hex literals; the ends of the range: the smallest subnormal
// 2^-16445, the smallest normal 2^-16382 and the largest finite value.
INSTANTIATE_TEST_SUITE_P(
    Layout, RealToTextWrites,
    testing::Values(TextCase{1.5L, "1.5"}, TextCase{100.0L, "100"},
                    TextCase{0xd.1b71758e219652cp-17L, "0.0001"},
                    TextCase{0xa.7c5ac471b478423p-20L, "1E-5"},
                    TextCase{-0x8.637bd05af6c69b6p-25L, "-2.5E-7"},
                    TextCase{123456789012345.0L, "123456789012345"}, TextCase{1e15L, "1E15"},
                    TextCase{1234567890123456.0L, "1.23456789012346E15"},
                    TextCase{0xa.aaaaaaaaaaaaaabp-5L, "0.333333333333333"},
                    TextCase{0xa.aaaaaaaaaaaaaabp-4L, "0.666666666666667"}, TextCase{0.0L, "0"},
                    TextCase{-0.0L, "0"}, TextCase{0x1p-16445L, "0"}, TextCase{-0x1p-16383L, "0"},
                    TextCase{0x1p-16382L, "3.36210314311209E-4932"},
                    TextCase{0xf.fffffffffffffffp+16380L, "1.18973149535723E4932"},
                    TextCase{-0xf.fffffffffffffffp+16380L, "-1.18973149535723E4932"},
                    // 2^-22 = 2.384185791015625E-7 exactly: a final 5 rounds up.
                    TextCase{0x1p-22L, "2.38418579101563E-7"}, TextCase{999999999999999.5L, "1E15"},
                    TextCase{999999999999999.25L, "999999999999999"}, TextCase{12.0L, "12"},
                    TextCase{1e14L, "100000000000000"}, TextCase{-1.0L, "-1"},
                    TextCase{0.5L, "0.5"}, TextCase{0x9.24d692ca61be758p+329L, "1E100"}),
    NameOfValue);

TEST(RealToText, WritesValuesThatAreNotFinite) {
  // A maximum exponent with only the explicit integer bit set is infinity. Any further significand
  // bit makes a NaN, written "NAN" whatever its sign, and neither text uses the separator.
  constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
  const struct {
    ExtendedBits bits;
    std::string text;
  } cases[] = {{{false, kExtendedMaxExponent, kIntegerBit}, "INF"},
               {{true, kExtendedMaxExponent, kIntegerBit}, "-INF"},
               {{false, kExtendedMaxExponent, kIntegerBit | (kIntegerBit >> 1U)}, "NAN"},
               {{true, kExtendedMaxExponent, kIntegerBit | (kIntegerBit >> 1U)}, "NAN"},
               {{false, kExtendedMaxExponent, kIntegerBit | 1U}, "NAN"}};
  for (const auto& c : cases) {
    EXPECT_EQ(RealToText(FromBits(c.bits)), c.text)
        << "sign " << c.bits.negative << ", significand " << std::hex << c.bits.significand;
    EXPECT_EQ(RealToText(FromBits(c.bits), DecimalSeparator::FromLocale(",")), c.text);
  }
}

struct IntegerCase {
  std::string text;
  std::int32_t value;
  friend void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
  }
};

class TextToIntegerAccepts : public testing::TestWithParam<IntegerCase> {};

TEST_P(TextToIntegerAccepts, ReadsTheValue) {
  EXPECT_EQ(TextToInteger(GetParam().text), GetParam().value) << "text '" << GetParam().text << "'";
}

// Hexadecimal takes $, x, X, 0x or 0X after the sign and keeps 32 bits as a signed value. So
// $FFFFFFFF is -1, -$FFFFFFFF negates that to 1, and 0XfEdCbA98 is 0xFEDCBA98 - 2^32 = -0x1234568,
// while leading zeros never count toward the limit.
INSTANTIATE_TEST_SUITE_P(
    Grammar, TextToIntegerAccepts,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"  42", 42}, IntegerCase{"+7", 7},
                    IntegerCase{"-0", 0}, IntegerCase{"007", 7},
                    IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
                    IntegerCase{"000000000002147483647", 2147483647}, IntegerCase{"$1F", 31},
                    IntegerCase{"-$10", -16}, IntegerCase{"x1f", 31}, IntegerCase{"X1F", 31},
                    IntegerCase{"0x1F", 31}, IntegerCase{"0XaB", 171}, IntegerCase{"$FFFFFFFF", -1},
                    IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"-$80000000", INT32_MIN},
                    IntegerCase{"-$FFFFFFFF", 1}, IntegerCase{"$000000000FFFFFFFF", -1},
                    IntegerCase{"+$0", 0},
                    // Every hexadecimal digit in both cases.
                    IntegerCase{"0xA", 10}, IntegerCase{"0xa", 10}, IntegerCase{"$F", 15},
                    IntegerCase{"$f", 15}, IntegerCase{"x01234567", 0x1234567},
                    IntegerCase{"X89", 0x89}, IntegerCase{"$ABCDEF", 0xABCDEF},
                    IntegerCase{"$abcdef", 0xABCDEF}, IntegerCase{"0XfEdCbA98", -0x1234568}),
    NameOfCase<IntegerCase>);

class TextToIntegerRejects : public testing::TestWithParam<std::string> {};

TEST_P(TextToIntegerRejects, NamesTheWholeText) {
  const std::string& text = GetParam();
  try {
    TextToInteger(text);
    ADD_FAILURE() << "accepted '" << text << "'";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
  }
}

// Unlike real texts, a trailing space is refused though leading spaces pass. The sign must come
// before the prefix ($-1), a prefix needs a digit, and 33 bits ($100000000) are too many. The rows
// $g, $@, $`, $/, $:, $G and 0xG use the bytes just beside the ranges 0-9, A-F and a-f.
INSTANTIATE_TEST_SUITE_P(Grammar, TextToIntegerRejects,
                         testing::Values(""s, " "s, "+"s, "-"s, "--1"s, "+-1"s, "1 "s, "1.0"s,
                                         "1e3"s, "2147483648"s, "-2147483649"s, "99999999999"s,
                                         "$"s, "0x"s, "-X"s, "$100000000"s, "$G"s, "$-1"s, "0x 1"s,
                                         "\t1"s, "1\0"s, "\xff"s, "１"s, "$g"s, "$@"s, "$`"s, "$/"s,
                                         "$:"s, "0xG"s),
                         NameOfCase<std::string>);

TEST(IntegerToText, WritesPlainDigits) {
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(-1), "-1");
  EXPECT_EQ(IntegerToText(INT32_MAX), "2147483647");
  // INT32_MIN is written whole, though its magnitude does not fit an int32.
  EXPECT_EQ(IntegerToText(INT32_MIN), "-2147483648");
}

TEST(ConvertMessage, KeepsEveryByteOfTheText) {
  const std::string text = "  1\0\xff x "s;
  try {
    TextToReal(text);
    FAIL() << "accepted";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
    // Message keeps the NUL and the bytes after it, while what() is a C string and so stops at the
    // NUL, right after the opening quote, two spaces and 1.
    EXPECT_STREQ(error.what(), "'  1");
  }
}

}  // namespace
}  // namespace newton
