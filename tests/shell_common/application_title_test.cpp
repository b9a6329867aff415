// The title's lower case for every code point, against Unicode's own simple
// lower-case mapping (UnicodeData.txt, compiled into the test): the blocks
// the header names are lowered as Unicode lowers them, and every other
// character stays as it is.

#include "shell_common/application_title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/utf8.h"

namespace newton {
namespace {

struct CaseMapping {
  char32_t upper;
  char32_t lower;
};

// Every character of UnicodeData.txt that has a simple lower-case mapping.
constexpr CaseMapping kUnicodeLowerCase[] = {
#include "unicode_lower_case.inc"
};

// The blocks whose letters the title lowers (shell_common/application_title.h).
struct Block {
  char32_t first;
  char32_t last;
};
constexpr Block kLoweredBlocks[] = {
    {0x0000, 0x017F},  // Basic Latin, Latin-1 Supplement, Latin Extended-A
    {0x0386, 0x03AB},  // the capitals of modern Greek
    {0x0400, 0x052F},  // Cyrillic, Cyrillic Supplement
    {0x1E00, 0x1EFF},  // Latin Extended Additional
    {0xFF00, 0xFFEF},  // Halfwidth and Fullwidth Forms
};

// (std::ranges' algorithms are not in every library the suites build with.)
bool IsLowered(char32_t c) {
  return std::any_of(std::begin(kLoweredBlocks), std::end(kLoweredBlocks),
                     [c](const Block& block) { return c >= block.first && c <= block.last; });
}

char32_t UnicodeLower(char32_t c) {
  const auto* const mapping =
      std::find_if(std::begin(kUnicodeLowerCase), std::end(kUnicodeLowerCase),
                   [c](const CaseMapping& row) { return row.upper == c; });
  return mapping != std::end(kUnicodeLowerCase) ? mapping->lower : c;
}

TEST(ApplicationTitleUnicode, TheTableIsUnicodes) {
  // A few rows any version of the data has, so that a table that failed to
  // load cannot pass for one.
  EXPECT_GT(std::size(kUnicodeLowerCase), 1000U);
  EXPECT_EQ(UnicodeLower(U'A'), U'a');
  EXPECT_EQ(UnicodeLower(0x130), U'i');
  EXPECT_EQ(UnicodeLower(0x1E9E), 0xDFU);
  EXPECT_EQ(UnicodeLower(0x4C0), 0x4CFU);
}

TEST(ApplicationTitleUnicode, EveryCharacterAfterTheFirstIsLoweredAsUnicodeLowersIt) {
  // The table at hand for every code point: the lower case of the blocks,
  // the character itself elsewhere.
  std::vector<char32_t> expected(0x110000);
  for (char32_t c = 0; c < expected.size(); ++c) expected[c] = c;
  for (const CaseMapping& mapping : kUnicodeLowerCase) {
    if (IsLowered(mapping.upper)) expected[mapping.upper] = mapping.lower;
  }
  int failures = 0;
  // The texts are built in the same strings each time round: the loop runs
  // a million times, under an emulator too.
  std::string character;
  std::string lowered;
  std::string path;
  std::string wanted;
  for (char32_t c = 1; c <= 0x10FFFF && failures < 10; ++c) {
    // Surrogates are no characters; "/", "\" and "." end directories and
    // the extension.
    if ((c >= 0xD800 && c < 0xE000) || c == U'/' || c == U'\\' || c == U'.') continue;
    character.clear();
    AppendUtf8(character, c);
    lowered.clear();
    AppendUtf8(lowered, expected[c]);
    // The first stays as it is, the second is lowered.
    path.assign(character).append(character);
    wanted.assign(character).append(lowered);
    const std::string title = ApplicationTitle(path);
    if (title != wanted) {
      ++failures;
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": "
                    << (title.size() > character.size() ? title.substr(character.size())
                                                        : "(nothing)")
                    << " instead of " << lowered;
    }
  }
}

}  // namespace
}  // namespace newton
