/*
 * Tests two text rules with table-driven cases. ApplicationTitle takes the last path component,
 * after either '/' or '\\'. It drops only the last extension, keeps the first character as it is,
 * and puts every later character in lower case, across Cyrillic, Latin, Greek and characters
 * outside the BMP, while keeping invalid bytes. ErrorBoxText adds a full stop to a message unless
 * its last character is one of those that leave it alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell_common/application_title.h"
#include "shell_common/error_text.h"

namespace newton {
namespace {

using namespace std::string_literals;

struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

// Shared by both suites, so each case is named by its name field.
std::string CaseName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class TitleTest : public testing::TestWithParam<TextCase> {};

TEST_P(TitleTest, IsTheExecutablesNameWithLaterCharactersInLowerCase) {
  EXPECT_EQ(ApplicationTitle(GetParam().input), GetParam().expected);
}

// HiddenFile shows that a leading dot starts the extension too, so ".newton" leaves an empty
// title. TrailingDot drops only the dot. DigitFirst shows that the first character is kept even
// when it is not a letter, while the later ones are still lowered.
INSTANTIATE_TEST_SUITE_P(
    Paths, TitleTest,
    testing::Values(
        TextCase{"Plain", "/usr/bin/newton", "newton"},
        TextCase{"Capitalised", "/opt/Newton", "Newton"},
        TextCase{"UpperCase", "/x/NEWTON.EXE", "Newton"},
        TextCase{"OnlyTheLastExtension", "/x/Project1.tar.gz", "Project1.tar"},
        TextCase{"DotInADirectory", "/a.b/newton", "newton"},
        TextCase{"NoDirectory", "newton", "newton"},
        TextCase{"TrailingDot", "/x/newton.", "newton"}, TextCase{"HiddenFile", "/x/.newton", ""},
        TextCase{"Empty", "", ""},
        TextCase{"WindowsPath", "C:\\Program Files\\newton\\NEWTON.EXE", "Newton"},
        TextCase{"WindowsPathWithDottedFolder", "C:\\a.b\\Newton", "Newton"},
        TextCase{"UncPath", "\\\\server\\share\\Project1.exe", "Project1"},
        TextCase{"MixedSeparators", "C:/tools\\bin/NeWtOn.exe", "Newton"},
        TextCase{"Cyrillic", "/x/\xd0\x9d\xd1\x8c\xd1\x8e\xd0\xa2\xd0\x9e\xd0\x9d",
                 "\xd0\x9d\xd1\x8c\xd1\x8e\xd1\x82\xd0\xbe\xd0\xbd"},  // НьюТОН -> Ньютон
        TextCase{"CyrillicIo", "D:\\\xd0\x81\xd0\x81.exe", "\xd0\x81\xd1\x91"},  // ЁЁ -> Ёё
        TextCase{"LatinOne", "/x/\xc3\x89T\xc3\x89", "\xc3\x89t\xc3\xa9"},       // ÉTÉ -> Été
        TextCase{"LatinExtendedA", "/x/\xc5\x81\xc5\x81", "\xc5\x81\xc5\x82"},   // ŁŁ -> Łł
        TextCase{"Greek", "/x/\xce\x9d\xce\x95\xce\xa4", "\xce\x9d\xce\xb5\xcf\x84"},  // ΝΕΤ
        TextCase{"FirstOutsideTheBmp",
                 "/x/\xf0\x9d\x90\x80"
                 "BC",
                 "\xf0\x9d\x90\x80"
                 "bc"},
        TextCase{"DigitFirst", "/x/2Run", "2run"},
        TextCase{"InvalidBytesKept", "/x/A\xff\xc3Z", "A\xff\xc3z"}),
    CaseName);

class FullStopTest : public testing::TestWithParam<TextCase> {};

TEST_P(FullStopTest, IsAppendedAfterLaterCharacters) {
  EXPECT_EQ(ErrorBoxText(GetParam().input), GetParam().expected);
}

// A stop is added after a letter, a digit, a '/', Cyrillic or a stray byte. It is not added after
// '.', '-', a space, a quote or NUL, and an empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopTest,
    testing::Values(
        TextCase{"EndsInALetter", "Floating point overflow", "Floating point overflow."},
        TextCase{"EndsInADigit", "x1", "x1."}, TextCase{"EndsInAFullStop", "done.", "done."},
        TextCase{"EndsInAHyphenBeforeTheStop", "a-", "a-"}, TextCase{"EndsInASpace", "a ", "a "},
        TextCase{"EndsInASlashAfterTheStop", "a/", "a/."}, TextCase{"EndsInAQuote", "'x'", "'x'"},
        TextCase{"EmptyStaysEmpty", "", ""}, TextCase{"EndsInNul", "a\0"s, "a\0"s},
        TextCase{"EndsInCyrillic", "\xd1\x8f", "\xd1\x8f."},
        TextCase{"EndsInAStrayByte", "\xff", "\xff."}, TextCase{"JustAFullStop", ".", "."}),
    CaseName);

}  // namespace
}  // namespace newton
