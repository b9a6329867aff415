#include "shell_common/pasted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace newton {
namespace {

using namespace std::string_literals;

struct PasteCase {
  const char* name;
  std::string pasted;
  std::string kept;
};

class PastedTextKeeps : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedTextKeeps, TheFirstLine) { EXPECT_EQ(PastedText(GetParam().pasted), GetParam().kept); }

INSTANTIATE_TEST_SUITE_P(
    Breaks, PastedTextKeeps,
    testing::Values(
        PasteCase{"Empty", ""s, ""s}, PasteCase{"NoBreak", "1.5"s, "1.5"s},
        PasteCase{"TrailingLf", "2\n"s, "2"s}, PasteCase{"TrailingCrLf", "2\r\n"s, "2"s},
        PasteCase{"TrailingCr", "2\r"s, "2"s}, PasteCase{"TwoLines", "1.5\n2.5"s, "1.5"s},
        PasteCase{"CrLfLines", "1.5\r\n2.5\r\n"s, "1.5"s},
        PasteCase{"LfCrKeepsFirstLine", "7\n\r8"s, "7"s}, PasteCase{"LeadingBreak", "\n2"s, ""s},
        PasteCase{"VerticalTab", "3\v4"s, "3"s}, PasteCase{"FormFeed", "3\f4"s, "3"s},
        PasteCase{"NextLine", "3\u00854"s, "3"s}, PasteCase{"LineSeparator", "3\u20284"s, "3"s},
        PasteCase{"ParagraphSeparator", "3\u20294"s, "3"s},
        PasteCase{"EarliestBreakWins", "a\u2028b\nc"s, "a"s},
        // Spaces and tabs are no line breaks: a field may hold them.
        PasteCase{"SpacesAndTabsStay", " 1\t2 "s, " 1\t2 "s},
        PasteCase{"NulStays", "1\0002\n3"s, "1\0002"s},
        // Characters that merely look like a line break stay.
        PasteCase{"NoBreakSpaceStays", "1\u00A02"s, "1\u00A02"s},
        PasteCase{"ReturnSymbolStays", "2\u23CE"s, "2\u23CE"s},
        // Invalid bytes around a break are kept as they are, and a byte that
        // only continues a sequence is never taken for a break.
        PasteCase{"StrayBytesBeforeBreak", "\xFF\xE2\n\x80"s, "\xFF\xE2"s},
        PasteCase{"BrokenLeadBeforeSeparator", "\xF0\u2028x"s, "\xF0"s},
        PasteCase{"LoneContinuationBytes", "\x85\x80\xA8"s, "\x85\x80\xA8"s},
        PasteCase{"TruncatedSeparator", "1\xE2\x80"s, "1\xE2\x80"s},
        PasteCase{"Cyrillic", "Корень\nуравнения"s, "Корень"s}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
