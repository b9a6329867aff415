/*
 * Tests the UTF-8 reader and writer. NextCodePoint takes one code point from the front of a
 * string_view and advances it, and AppendUtf8 appends a code point's encoding. One table holds
 * code points at the edges of each encoding length and around the surrogates, and each is checked
 * both ways. A second table of malformed texts checks that every byte outside a well-formed
 * sequence reads as nothing on its own, with reading resuming at the next byte.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/hex_bytes.h"

namespace newton {
namespace {

using namespace std::string_literals;

// What NextCodePoint reads, code point by code point, until the text ends;
// kNone for each byte taken alone.
constexpr char32_t kNone = 0xFFFF'FFFF;

// Collects each read until the text is empty. The loop ends only because every call, good or bad,
// takes at least one byte; a reader that took none would hang here.
std::vector<char32_t> Decoded(std::string_view text) {
  std::vector<char32_t> read;
  while (!text.empty()) read.push_back(NextCodePoint(text).value_or(kNone));
  return read;
}

// The shortest and the longest code point of each length, the first and
// last around the surrogates, and characters of the scripts the fields
// meet, each with its encoding: read one way, written the other.
struct Encoding {
  char32_t code_point;
  std::string utf8;
};
// Gives parameter descriptions and failure messages the code point in hex followed by the bytes
// through Hex.
void PrintTo(const Encoding& encoding, std::ostream* os) {
  *os << "U+" << std::hex << static_cast<unsigned>(encoding.code_point) << " "
      << Hex(encoding.utf8);
}

class Utf8EncodingTest : public testing::TestWithParam<Encoding> {};

// One call must take the whole encoding and leave no byte behind.
TEST_P(Utf8EncodingTest, IsReadWhole) {
  std::string_view text = GetParam().utf8;
  EXPECT_EQ(NextCodePoint(text), std::optional<char32_t>(GetParam().code_point));
  EXPECT_TRUE(text.empty()) << text.size() << " bytes left";
}

TEST_P(Utf8EncodingTest, IsWritten) {
  // Starting from "x" checks that AppendUtf8 adds to the text without replacing it. Comparing Hex
  // strings makes any mismatch readable.
  std::string text = "x";
  AppendUtf8(text, GetParam().code_point);
  EXPECT_EQ(Hex(text), Hex("x" + GetParam().utf8));
}

INSTANTIATE_TEST_SUITE_P(
    CodePoints, Utf8EncodingTest,
    testing::Values(Encoding{0x00, "\0"s}, Encoding{0x41, "A"}, Encoding{0x7F, "\x7F"},
                    Encoding{0x80, "\xC2\x80"}, Encoding{0xE9, "\xC3\xA9"},
                    Encoding{0x41C, "\xD0\x9C"}, Encoding{0x7FF, "\xDF\xBF"},
                    Encoding{0x800, "\xE0\xA0\x80"}, Encoding{0x93F, "\xE0\xA4\xBF"},
                    Encoding{0xFFF, "\xE0\xBF\xBF"}, Encoding{0x1000, "\xE1\x80\x80"},
                    Encoding{0x2026, "\xE2\x80\xA6"}, Encoding{0x2212, "\xE2\x88\x92"},
                    Encoding{0x5668, "\xE5\x99\xA8"}, Encoding{0xD55C, "\xED\x95\x9C"},
                    Encoding{0xD7FF, "\xED\x9F\xBF"}, Encoding{0xE000, "\xEE\x80\x80"},
                    Encoding{0xFF21, "\xEF\xBC\xA1"}, Encoding{0xFFFD, "\xEF\xBF\xBD"},
                    Encoding{0xFFFF, "\xEF\xBF\xBF"}, Encoding{0x10000, "\xF0\x90\x80\x80"},
                    Encoding{0x1D400, "\xF0\x9D\x90\x80"}, Encoding{0x3FFFF, "\xF0\xBF\xBF\xBF"},
                    Encoding{0x40000, "\xF1\x80\x80\x80"}, Encoding{0xFFFFF, "\xF3\xBF\xBF\xBF"},
                    Encoding{0x100000, "\xF4\x80\x80\x80"}, Encoding{0x10FFFF, "\xF4\x8F\xBF\xBF"}),
    [](const testing::TestParamInfo<Encoding>& info) {
      // %04X pads small code points, so U+41 is named U0041. The longest name, U10FFFF, needs 8 of
      // the 16 bytes. Names stay unique because no code point repeats in the table.
      char name[16];
      std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(info.param.code_point));
      return std::string(name);
    });

// Every way a text can break the grammar, with what is read from it: a byte
// that does not start a well-formed sequence is taken alone, and reading
// goes on at the next byte.
struct Malformed {
  const char* name;
  std::string bytes;
  // One entry for each call of NextCodePoint, with kNone where the call read nothing.
  std::vector<char32_t> read;
};
// Describes a case by its bytes alone.
void PrintTo(const Malformed& malformed, std::ostream* os) { *os << Hex(malformed.bytes); }

class Utf8MalformedTest : public testing::TestWithParam<Malformed> {};

TEST_P(Utf8MalformedTest, TakesEachBadByteAlone) {
  // Compares whole sequences of reads, so a bad byte that swallowed a good one also fails.
  EXPECT_EQ(Decoded(GetParam().bytes), GetParam().read) << Hex(GetParam().bytes);
}

// Short alias for kNone that keeps the table rows narrow.
const char32_t X = kNone;

// A truncated sequence is not taken as one unit. E2 80 gives two nothings, and in E2 C3 A9 the
// lone E2 is skipped so that C3 A9 still reads as U+E9. Overlongs, surrogates, values above
// U+10FFFF and leads F5 to FF give one nothing for each byte, continuations included.
INSTANTIATE_TEST_SUITE_P(
    Grammar, Utf8MalformedTest,
    testing::Values(Malformed{"StrayContinuation", "\x80", {X}},
                    Malformed{"LastContinuation", "\xBF", {X}},
                    Malformed{"ContinuationAfterAscii", "a\x80z", {'a', X, 'z'}},
                    Malformed{"ContinuationAfterAWholeSequence", "\xC3\xA9\xA9", {0xE9, X}},
                    Malformed{"OverlongNul", "\xC0\x80", {X, X}},
                    Malformed{"OverlongTwoBytes", "\xC1\xBF", {X, X}},
                    Malformed{"OverlongThreeBytes", "\xE0\x80\x80", {X, X, X}},
                    Malformed{"OverlongThreeBytesLast", "\xE0\x9F\xBF", {X, X, X}},
                    Malformed{"OverlongFourBytes", "\xF0\x80\x80\x80", {X, X, X, X}},
                    Malformed{"OverlongFourBytesLast", "\xF0\x8F\xBF\xBF", {X, X, X, X}},
                    Malformed{"FirstSurrogate", "\xED\xA0\x80", {X, X, X}},
                    Malformed{"LastSurrogate", "\xED\xBF\xBF", {X, X, X}},
                    Malformed{"EncodedPair", "\xED\xA0\xBD\xED\xB8\x80", {X, X, X, X, X, X}},
                    Malformed{"AboveUnicode", "\xF4\x90\x80\x80", {X, X, X, X}},
                    Malformed{"LeadF5", "\xF5\x80\x80\x80", {X, X, X, X}},
                    Malformed{"LeadF7", "\xF7\xBF\xBF\xBF", {X, X, X, X}},
                    Malformed{"LeadF8", "\xF8\x88\x80\x80\x80", {X, X, X, X, X}},
                    Malformed{"LeadFC", "\xFC\x84\x80\x80\x80\x80", {X, X, X, X, X, X}},
                    Malformed{"ByteFE", "\xFE", {X}},
                    Malformed{"ByteFF",
                              "a\xFF"
                              "b",
                              {'a', X, 'b'}},
                    Malformed{"TruncatedTwo", "\xC3", {X}},
                    Malformed{"TruncatedThree", "\xE2\x80", {X, X}},
                    Malformed{"TruncatedFour", "\xF0\x9D\x90", {X, X, X}},
                    Malformed{"TruncatedBeforeAscii",
                              "\xE2\x80"
                              "a",
                              {X, X, 'a'}},
                    Malformed{"TruncatedBeforeALead", "\xE2\xC3\xA9", {X, 0xE9}},
                    Malformed{"FourByteLeadBeforeThree", "\xF0\xE2\x80\xA6", {X, 0x2026}},
                    Malformed{"NulInsideASequence", "\xE2\0\xA6"s, {X, 0, X}},
                    Malformed{"WellFormedAfterBad", "\xFF\xF4\x8F\xBF\xBF", {X, 0x10FFFF}}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
