/*
 * Tests the converters of utf8.h on fixed cases: Utf8ToUtf16 on valid text and on bytes it must
 * replace, and Utf16ToUtf8 on surrogate pairs at the edges of their range and on lone halves. In
 * these cases, malformed UTF-8 becomes one U+FFFD for each of its bytes: two for the overlong
 * pair, three for the encoded surrogate, four past U+10FFFF. A lone surrogate in UTF-16 becomes
 * one U+FFFD.
 */
#include "shell_common/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace newton {
namespace {

using namespace std::string_literals;

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, ConvertsToUtf16) { EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// The s suffix keeps the embedded zero in the Nul case's strings instead of letting it end the
// literal.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    testing::Values(Utf8Case{"Ascii", "1.5", u"1.5"}, Utf8Case{"Nul", "a\0b"s, u"a\0b"s},
                    Utf8Case{"Cyrillic", "\xd0\x9c\xd0\xb5", u"\u041c\u0435"},
                    Utf8Case{"Ellipsis", "\xe2\x80\xa6", u"\u2026"},
                    Utf8Case{"OutsideTheBmp", "\xf0\x9d\x90\x80", u"\U0001D400"},
                    Utf8Case{"StrayByte",
                             "a\xff"
                             "b",
                             u"a\uFFFDb"},
                    Utf8Case{"Truncated", "\xd0", u"\uFFFD"},
                    Utf8Case{"Overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"BeyondUnicode", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

// Valid text, including a character outside the BMP, survives the trip to UTF-16 and back byte for
// byte.
TEST(Utf16Test, ValidTextRoundTrips) {
  const std::string text = "x = \xd0\x9a\xd0\xbe\xd1\x80\xd0\xb5\xd0\xbd\xd1\x8c \xf0\x9d\x90\x80";
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
}

struct Utf16Case {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};
// gtest uses this to show a failing case by its name alone.
void PrintTo(const Utf16Case& text, std::ostream* os) { *os << text.name; }

class Utf16ConversionTest : public testing::TestWithParam<Utf16Case> {};

// In the cases that follow, a high surrogate not followed by a low one becomes EF BF BD, and the
// next unit is then converted on its own. In HighBeforeHigh, the second D800 still pairs with DC01
// to give U+10001.
TEST_P(Utf16ConversionTest, ConvertsToUtf8) {
  EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// Pairs whose low half is not DC00, where adding and subtracting it differ,
// and lone halves in every place; tests/shell_common/utf16_iconv_test.cpp
// checks every unit where the C library has iconv.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16ConversionTest,
    testing::Values(
        Utf16Case{"FirstPair", u"\U00010000", "\xf0\x90\x80\x80"},
        Utf16Case{"LowHalfNotDC00", u"\U0001F600", "\xf0\x9f\x98\x80"},
        Utf16Case{"LastPair", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
        Utf16Case{"PairBeforeFullwidth", u"\U0001D400\uFF21", "\xf0\x9d\x90\x80\xef\xbc\xa1"},
        Utf16Case{"LastBeforeSurrogates", u"\uD7FF", "\xed\x9f\xbf"},
        Utf16Case{"FirstAfterSurrogates", u"\uE000", "\xee\x80\x80"},
        Utf16Case{"LoneHighAtTheEnd", {u'a', char16_t{0xDBFF}}, "a\xef\xbf\xbd"},
        Utf16Case{"HighBeforeHigh",
                  {char16_t{0xD800}, char16_t{0xD800}, char16_t{0xDC01}},
                  "\xef\xbf\xbd\xf0\x90\x80\x81"},
        Utf16Case{
            "LowBeforeHigh", {char16_t{0xDFFF}, char16_t{0xDBFF}}, "\xef\xbf\xbd\xef\xbf\xbd"},
        Utf16Case{"HighBeforeFullwidth",
                  {char16_t{0xD83D}, char16_t{0xFF21}},
                  "\xef\xbf\xbd\xef\xbc\xa1"}),
    [](const testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.name); });

// Lone halves in the middle and at the end are each replaced, and the letters around them stay as
// they are.
TEST(Utf16Test, LoneSurrogatesBecomeReplacementCharacters) {
  const std::u16string text = {u'a', char16_t{0xD800}, u'b', char16_t{0xDC00}};
  EXPECT_EQ(Utf16ToUtf8(text),
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd");
}

}  // namespace
}  // namespace newton
