/*
 * Checks RunCommand over FakeFields: a sequence of presses from A = 2 and x = 2 that settles on a
 * fixed root, the order in which fields are read and written, the zero-parameter and counter-wrap
 * cases, and a table of failing inputs. FakeFields takes the texts of Edit1 to Edit4 in that order
 * and logs each access as "get" or "set" with the field's name. For each failing row, a
 * NewtonError must carry the message for the first bad field in read order, and no field may be
 * written.
 */
#include "core/run_command.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/field_text.h"
#include "tests/core/fake_fields.h"

namespace newton {
namespace {

using namespace std::string_literals;

using test::FakeFields;

// Each press starts from what the one before wrote. The root stops changing from the fourth press
// on, Edit2 counts the presses up to 6, and Edit1 keeps its "2".
TEST(RunCommand, WorkedSequenceForAEqualsTwoFromTwo) {
  FakeFields fields("2", "0", "", "2");
  const char* const roots[] = {"1.90099559420391", "1.89551164537959", "1.89549426720871",
                               "1.89549426703398", "1.89549426703398", "1.89549426703398"};
  for (int press = 0; press < 6; ++press) {
    RunCommand(fields, DecimalSeparator());
    EXPECT_EQ(fields.Text(Field::Edit4), roots[press]) << "press " << press + 1;
    EXPECT_EQ(fields.Text(Field::Edit2), std::to_string(press + 1));
    EXPECT_EQ(fields.Text(Field::Edit1), "2");
    // Edit3 is checked only after the first press, and only by its leading digits.
    if (press == 0) {
      EXPECT_TRUE(fields.Text(Field::Edit3).starts_with("0.00904")) << fields.Text(Field::Edit3);
    }
  }
}

TEST(RunCommand, ReadsAndWritesInOrder) {
  // Edit3's typed text is never read, only overwritten, so it cannot change the result.
  FakeFields fields("2", "0", "typed here", "2");
  RunCommand(fields, DecimalSeparator());
  EXPECT_EQ(fields.Log(), (std::vector<std::string>{"get Edit4", "get Edit1", "get Edit2",
                                                    "set Edit4", "set Edit2", "set Edit3"}));
}

TEST(RunCommand, ZeroParameterGivesZeroRootAndError) {
  FakeFields fields("0", "41", "junk", "-12.5E3");
  RunCommand(fields, DecimalSeparator());
  // Texts() lists Edit1 to Edit4. The counter still goes from 41 to 42, and both Edit3 and the
  // root become "0".
  EXPECT_EQ(fields.Texts(), (std::array<std::string, 4>{"0", "42", "0", "0"}));
}

TEST(RunCommand, CounterWraps) {
  FakeFields fields("2", "2147483647", "", "2");
  RunCommand(fields, DecimalSeparator());
  // The counter is a 32-bit int that wraps from its largest value to its smallest instead of being
  // rejected.
  EXPECT_EQ(fields.Text(Field::Edit2), "-2147483648");
}

// One failing case: the four field texts, the expected message, and a name that both PrintTo and
// the suite's name generator use.
struct FailingFields {
  const char* name;
  std::string edit1, edit2, edit3, edit4;
  std::string message;
  friend void PrintTo(const FailingFields& c, std::ostream* os) { *os << c.name; }
};

class RunCommandFails : public testing::TestWithParam<FailingFields> {};

TEST_P(RunCommandFails, WritesNoFieldAndReportsTheFirstFault) {
  const FailingFields& c = GetParam();
  FakeFields fields(c.edit1, c.edit2, c.edit3, c.edit4);
  const auto before = fields.Texts();
  try {
    RunCommand(fields, DecimalSeparator());
    ADD_FAILURE() << "no error";
  } catch (const NewtonError& error) {
    EXPECT_EQ(error.Message(), c.message);
  }
  // Unchanged texts and a log holding only reads show that the error is raised before any field is
  // written.
  EXPECT_EQ(fields.Texts(), before);
  for (const std::string& access : fields.Log()) EXPECT_TRUE(access.starts_with("get")) << access;
}

// The rows fix the order of checks: the root before the parameter, then the counter, and Edit3 is
// never parsed. The s suffix keeps the NUL byte inside both the input and the message.
INSTANTIATE_TEST_SUITE_P(
    Table, RunCommandFails,
    testing::Values(
        FailingFields{"EmptyRootAtStartUp", "2", "0", "", "",
                      "'' is not a valid floating point value"},
        FailingFields{"RootNamedBeforeParameter", "bad A", "0", "", "bad x",
                      "'bad x' is not a valid floating point value"},
        FailingFields{"BadParameter", " 1,5 ", "0", "", "2",
                      "' 1,5 ' is not a valid floating point value"},
        FailingFields{"BadCounter", "2", "1 ", "", "2", "'1 ' is not a valid integer value"},
        FailingFields{"CounterTooLarge", "2", "2147483648", "", "2",
                      "'2147483648' is not a valid integer value"},
        FailingFields{"NulInRoot", "2", "0", "", "2\0"s,
                      "'2\0' is not a valid floating point value"s},
        FailingFields{"ZeroOverZero", "1", "0", "", "0", "Invalid floating point operation"},
        FailingFields{"DivisionByZero", "-1", "5", "", "3.14159265358979",
                      "Floating point division by zero"},
        FailingFields{"Overflow", "1E4932", "5", "x", "10", "Floating point overflow"},
        FailingFields{"ErrorFieldIsNeverRead", "2", "x", "\xff\xfe", "2",
                      "'x' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace newton
