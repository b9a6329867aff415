/*
 * Tests the text helpers of shown_text.h: WrappedText, which breaks a UTF-16 text into lines no
 * wider than a pixel width measured by a width function the caller passes, ShortenedText, which
 * cuts a long text around one ellipsis, and ErrorBoxCopyText, which lays out a caption, a text and
 * buttons between rules. The wrapping tests all measure with Width below. WrappedTextTest checks
 * only what must hold for any text: every line fits and no character is lost. WrappedLinesTest
 * pins the exact lines. One wrap case feeds in what ShortenedText leaves, so the two helpers are
 * also tried together.
 */
#include "shell_common/shown_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace newton {
namespace {

// A font in which a character is 7 pixels wide and "W" 11, as in a
// proportional one, and a surrogate pair is one character.
int Width(std::u16string_view text) {
  int width = 0;
  for (const char16_t unit : text) {
    // A low surrogate (DC00 to DFFF) adds nothing, so a pair costs only its high half's 7 px.
    // Every other unit is 7 px, or 11 for 'W'.
    if (unit >= 0xDC00 && unit < 0xE000) continue;
    width += unit == u'W' ? 11 : 7;
  }
  return width;
}

std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(u'\n', start);
    // Empty lines are kept: a text with no '\n' gives one line, and a trailing '\n' gives an empty
    // last line. When find returns npos, end - start wraps to a huge count, which substr clamps to
    // the rest of the text.
    lines.push_back(text.substr(start, end - start));
    if (end == std::u16string::npos) return lines;
    start = end + 1;
  }
}

// The words of a text, that is what is left of it when its spaces and
// line breaks are taken as mere separators.
std::vector<std::u16string> Words(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  // The appended space flushes the last word, so no check is needed after the loop.
  for (const char16_t c : text + u' ') {
    if (c != u' ' && c != u'\n') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The length counts UTF-16 units, and the last copy is cut to fit it. For example, Repeated(u"ab
// ", 5) gives "ab ab".
std::u16string Repeated(std::u16string_view piece, std::size_t length) {
  std::u16string text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

// At 11 px, a line holds 31 'W's.
constexpr int kWidth = 350;  // fifty narrow characters

struct WrapCase {
  const char* name;
  std::u16string text;
};

class WrappedTextTest : public testing::TestWithParam<WrapCase> {};

// Comparing words rather than whole texts lets the spaces dropped at a break and the '\n' added
// for it pass, while any lost or reordered non-space character fails.
TEST_P(WrappedTextTest, EveryLineFitsAndNoCharacterIsLost) {
  const std::u16string wrapped = WrappedText(GetParam().text, kWidth, Width);
  for (const std::u16string& line : Lines(wrapped)) {
    EXPECT_LE(Width(line), kWidth) << std::string(line.begin(), line.end());
  }
  std::u16string joined;
  for (const std::u16string& word : Words(wrapped)) joined += word;
  std::u16string original;
  for (const std::u16string& word : Words(GetParam().text)) original += word;
  EXPECT_EQ(joined, original);
}

// Ends the quoted value in the long messages. KeepsBothEndsAroundAnEllipsis expects ShortenedText
// to keep it.
constexpr char16_t kMessageEnd[] = u"' is not a valid floating point value.";

// LongWord95 is one 97-unit word, almost twice a line, so it must be cut inside the word.
// WideLetters puts 300 'W's through the 11 px width. ManySpaces has runs of spaces to drop at
// breaks.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrappedTextTest,
    testing::Values(WrapCase{"Short", u"'x' is not a valid integer value."},
                    WrapCase{"LongWord95",
                             u"'" + Repeated(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 95) + kMessageEnd},
                    WrapCase{"WideLetters", u"'" + Repeated(u"W", 300) + kMessageEnd},
                    WrapCase{"Shortened5000",
                             ShortenedText(u"'" + Repeated(u"0123456789", 5000) + kMessageEnd)},
                    WrapCase{"ManySpaces", Repeated(u"ab   ", 400)},
                    WrapCase{"OwnLineBreaks", u"'2\n3' is not a valid integer value."},
                    WrapCase{"SurrogatePairs", Repeated(u"\U0001D400", 200)}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Texts that really wrap, with the exact lines for a width: breaks at the
// last space that fits, the spaces at a break dropped from both lines, a
// word longer than a line cut where the line is full.
struct LinesCase {
  const char* name;
  std::u16string text;
  int width;
  // The expected result, with its lines joined by '\n'.
  std::u16string lines;
};
// gtest uses this to show a failing case by its name and width rather than by the units of its
// text.
void PrintTo(const LinesCase& text, std::ostream* os) {
  *os << text.name << " in " << text.width << " px";
}

class WrappedLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(WrappedLinesTest, GivesTheseLines) {
  EXPECT_EQ(WrappedText(GetParam().text, GetParam().width, Width), GetParam().lines);
}

// QuotedNumbers at 175 px holds 25 narrow characters. "'1234567890 1234567890" is 22 of them, and
// adding the next number would make 34, so the break goes at the space between them. In
// OwnBreaksWrapEachLine at 63 px (nine characters), "cccc" stands alone because the text's own
// '\n' ends its line.
INSTANTIATE_TEST_SUITE_P(
    Widths, WrappedLinesTest,
    testing::Values(
        // Ten narrow characters a line.
        LinesCase{"Words", u"the quick brown fox jumps", 70, u"the quick\nbrown fox\njumps"},
        LinesCase{"SpaceJustPastTheLine", u"0123456789 abc", 70, u"0123456789\nabc"},
        LinesCase{"SpaceAtTheEndOfTheLine", u"012345678 abc", 70, u"012345678\nabc"},
        LinesCase{"SpacesAtTheBreak", u"abcd      efgh", 70, u"abcd\nefgh"},
        LinesCase{"ManySpacesAfterAFullLine", u"0123456789     abc", 70, u"0123456789\nabc"},
        LinesCase{"WordLongerThanALine", u"ab 0123456789012345 cd", 70,
                  u"ab\n0123456789\n012345 cd"},
        LinesCase{"WordOfTwoLinesExactly", u"01234567890123456789", 70, u"0123456789\n0123456789"},
        LinesCase{"QuotedNumbers",
                  u"'1234567890 1234567890 1234567890' is not a valid integer value.", 175,
                  u"'1234567890 1234567890\n1234567890' is not a\nvalid integer value."},
        LinesCase{"OwnBreaksWrapEachLine", u"aaaa bbbb cccc\nd eeee ffff", 63,
                  u"aaaa bbbb\ncccc\nd eeee\nffff"},
        LinesCase{"WideLetters", u"WWWW WWWW", 50, u"WWWW\nWWWW"},
        LinesCase{"FitsExactly", u"0123456789", 70, u"0123456789"},
        LinesCase{"LeadingSpacesOfTheTextStay", u"  abc def", 70, u"  abc def"},
        // Repeated counts UTF-16 units: 24 pairs, in lines of ten.
        LinesCase{"PairsCountAsOneCharacter", Repeated(u"\U0001D400", 48), 70,
                  Repeated(u"\U0001D400", 20) + u"\n" + Repeated(u"\U0001D400", 20) + u"\n" +
                      Repeated(u"\U0001D400", 8)}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(WrappedTextTest, BreaksAtSpacesWhereALineCanEndThere) {
  // Thirty words and "end" in lines of at most fifty characters: ten words
  // a line, the space after the tenth giving way to the break.
  const std::u16string text = Repeated(u"word ", 150) + u"end";
  // Ten words less their final space: 49 units, 343 px. The space that would make the line exactly
  // 350 px is dropped at the break.
  const std::u16string line = Repeated(u"word ", 49);
  const std::u16string wrapped = WrappedText(text, kWidth, Width);
  EXPECT_EQ(wrapped, line + u"\n" + line + u"\n" + line + u"\nend");
  for (const std::u16string& part : Lines(wrapped)) {
    // A line ending in "word" or "end" shows that no space was left before a break.
    EXPECT_TRUE(part.ends_with(u"word") || part.ends_with(u"end")) << part.size();
  }
}

// A line starting with a low surrogate would mean the pair before it was split across the break.
// The ASSERT comes first because front() on an empty line is undefined.
TEST(WrappedTextTest, NeverSplitsASurrogatePair) {
  const std::u16string wrapped = WrappedText(Repeated(u"\U0001D400", 200), kWidth, Width);
  for (const std::u16string& line : Lines(wrapped)) {
    ASSERT_FALSE(line.empty());
    EXPECT_FALSE(line.front() >= 0xDC00 && line.front() < 0xE000);
  }
}

// 3 px is narrower than any character, yet each line still takes one character rather than being
// left empty.
TEST(WrappedTextTest, KeepsOneCharacterALineWhenNoneFits) {
  EXPECT_EQ(WrappedText(u"abc", 3, Width), u"a\nb\nc");
}

// A text of exactly kMaxShownLength units comes back unchanged.
TEST(ShortenedTextTest, KeepsATextOfTheLimit) {
  const std::u16string text = Repeated(u"x", kMaxShownLength);
  EXPECT_EQ(ShortenedText(text), text);
}

// The result is exactly kMaxShownLength units, keeping the opening quote and digits and the whole
// message end, with one ellipsis between them.
TEST(ShortenedTextTest, KeepsBothEndsAroundAnEllipsis) {
  const std::u16string text = u"'" + Repeated(u"0123456789", 5000) + kMessageEnd;
  const std::u16string shown = ShortenedText(text);
  EXPECT_EQ(shown.size(), kMaxShownLength);
  EXPECT_TRUE(shown.starts_with(u"'0123456789"));
  EXPECT_TRUE(shown.ends_with(kMessageEnd));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), u'\u2026'), 1);
}

// Each high surrogate must be followed by a low one, which ++i then skips. Any other low surrogate
// is a half left behind by the cut.
TEST(ShortenedTextTest, NeverSplitsASurrogatePair) {
  const std::u16string shown = ShortenedText(Repeated(u"\U0001D400", 1000));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] >= 0xD800 && shown[i] < 0xDC00) {
      ASSERT_LT(i + 1, shown.size());
      EXPECT_TRUE(shown[i + 1] >= 0xDC00 && shown[i + 1] < 0xE000);
      ++i;
    } else {
      EXPECT_FALSE(shown[i] >= 0xDC00 && shown[i] < 0xE000) << i;
    }
  }
}

struct ShorteningCase {
  const char* name;
  std::u16string text;
  std::u16string shown;
};

class ShortenedTextCaseTest : public testing::TestWithParam<ShorteningCase> {};

TEST_P(ShortenedTextCaseTest, KeepsTheTextOrBothEnds) {
  EXPECT_EQ(ShortenedText(GetParam().text), GetParam().shown);
}

// OneOver has 241 units. The expected 240 keep 120 units from the front, the ellipsis and 119 from
// the back, dropping the 'b' and one 'c'. With a pair at the cut, the expected text has only 239
// units, because the pair is dropped whole rather than halved.
INSTANTIATE_TEST_SUITE_P(
    Shortening, ShortenedTextCaseTest,
    testing::Values(
        ShorteningCase{"Short", u"Floating point overflow.", u"Floating point overflow."},
        ShorteningCase{"AtTheLimit", std::u16string(kMaxShownLength, u'a'),
                       std::u16string(kMaxShownLength, u'a')},
        ShorteningCase{"OneOver", std::u16string(120, u'a') + u'b' + std::u16string(120, u'c'),
                       std::u16string(120, u'a') + u'\u2026' + std::u16string(119, u'c')},
        // A character outside the BMP straddling the cut is left out whole.
        ShorteningCase{"SurrogatePairAtTheCut",
                       std::u16string(119, u'a') + u"\U0001D400" + std::u16string(200, u'c'),
                       std::u16string(119, u'a') + u'\u2026' + std::u16string(119, u'c')}),
    [](const testing::TestParamInfo<ShorteningCase>& info) {
      return std::string(info.param.name);
    });

// Each part sits on its own line between rules, and buttons are joined by three spaces. The second
// check shows that an empty text still takes a line of its own.
TEST(ErrorBoxCopyTextTest, HoldsCaptionTextAndButtonsBetweenRules) {
  EXPECT_EQ(ErrorBoxCopyText(u"newton", u"'2' is not a valid integer value.", {u"OK"}),
            u"---------------------------\n"
            u"newton\n"
            u"---------------------------\n"
            u"'2' is not a valid integer value.\n"
            u"---------------------------\n"
            u"OK\n"
            u"---------------------------\n");
  EXPECT_EQ(ErrorBoxCopyText(u"A", u"", {u"Yes", u"No"}),
            u"---------------------------\nA\n---------------------------\n\n"
            u"---------------------------\nYes   No\n---------------------------\n");
}

// A text of more than a million digits appears whole in the copy, with no ellipsis, unlike what
// ShortenedText shows.
TEST(ErrorBoxCopyTextTest, CopiesALongTextWhole) {
  const std::u16string text = u"'" + Repeated(u"7", 1 << 20) + kMessageEnd;
  const std::u16string copy = ErrorBoxCopyText(u"newton", text, {u"OK"});
  EXPECT_NE(copy.find(text), std::u16string::npos);
  EXPECT_EQ(copy.find(u'\u2026'), std::u16string::npos);
}

}  // namespace
}  // namespace newton
