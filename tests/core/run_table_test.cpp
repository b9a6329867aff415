// Every press of tests/core/data/run_presses.tsv (see run_table.h) gives on
// this target exactly the texts or the error the table holds: the worked
// sequence, a few hundred varied presses and the error cases, the same digits
// on every system the program runs on.

#include "tests/core/run_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run_presses_data.h"

namespace newton::run_table {
namespace {

std::vector<Row> Rows() {
  std::vector<Row> rows;
  std::string_view rest = kRunPresses;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    std::optional<Row> row = ReadLine(line);
    EXPECT_TRUE(row.has_value()) << "malformed row: " << line;
    if (!row) continue;
    // The writer of the table gives the line back to the letter.
    EXPECT_EQ(Line(row->press, row->outcome), line);
    rows.push_back(std::move(*row));
  }
  return rows;
}

TEST(RunTable, EveryPressGivesTheTablesTexts) {
  const std::vector<Row> rows = Rows();
  ASSERT_GE(rows.size(), 400U) << "the table lost its rows";
  int errors = 0;
  for (const Row& row : rows) {
    const Outcome got = PressRun(row.press);
    EXPECT_EQ(got.ok, row.outcome.ok) << row.press.name;
    EXPECT_EQ(got.texts, row.outcome.texts)
        << row.press.name << ": Edit4 '" << Escape(row.press.edit4) << "', Edit1 '"
        << Escape(row.press.edit1) << "', Edit2 '" << Escape(row.press.edit2) << "'";
    if (!row.outcome.ok) ++errors;
  }
  EXPECT_GE(errors, 15) << "the table should hold each kind of error";
}

// The worked example as the table holds it: A = 2 from x = 2, each press
// from the texts of the one before, settling at 1.89549426703398.
TEST(RunTable, HoldsTheWorkedSequence) {
  std::vector<Row> sequence;
  for (const Row& row : Rows()) {
    if (row.press.name.starts_with("worked_a2_x2_")) sequence.push_back(row);
  }
  ASSERT_GE(sequence.size(), 6U);
  EXPECT_EQ(sequence.front().press.edit4, "2");
  EXPECT_EQ(sequence.front().outcome.texts[0], "1.90099559420391");
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    EXPECT_EQ(sequence[i].press.edit4, sequence[i - 1].outcome.texts[0]) << sequence[i].press.name;
    EXPECT_EQ(sequence[i].press.edit2, sequence[i - 1].outcome.texts[1]) << sequence[i].press.name;
  }
  EXPECT_EQ(sequence.back().outcome.texts[0], "1.89549426703398");
}

}  // namespace
}  // namespace newton::run_table
