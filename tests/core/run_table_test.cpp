// Every press of tests/core/data/run_presses.tsv (see run_table.h) gives on
// this target exactly the texts or the error the table holds: the worked
// sequence, a few hundred varied presses and the error cases, the same digits
// on every system the program runs on.

#include "tests/core/run_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/run_command.h"
#include "run_presses_data.h"

namespace newton::run_table {
namespace {

struct Row {
  std::string name;
  std::string edit4, edit1, edit2, separator;
  bool ok = false;
  std::array<std::string, 3> outputs;  // Edit4, Edit2, Edit3; or kind, message
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  std::string_view rest = kRunPresses;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    const std::vector<std::string_view> columns = Columns(line);
    Row row;
    row.name = std::string(columns[0]);
    const bool shaped = (columns.size() == 9 && columns[5] == "ok") ||
                        (columns.size() == 8 && columns[5] == "error");
    EXPECT_TRUE(shaped) << "malformed row: " << line;
    if (!shaped) continue;
    row.ok = columns[5] == "ok";
    bool escapes = Unescape(columns[1], row.edit4) && Unescape(columns[2], row.edit1) &&
                   Unescape(columns[3], row.edit2) && Unescape(columns[4], row.separator);
    for (std::size_t i = 6; i < columns.size(); ++i) {
      escapes = Unescape(columns[i], row.outputs[i - 6]) && escapes;
    }
    EXPECT_TRUE(escapes) << "bad escape in row " << row.name;
    rows.push_back(std::move(row));
  }
  return rows;
}

class Fields : public FieldAccess {
 public:
  explicit Fields(const Row& row) : texts_{row.edit1, row.edit2, "", row.edit4} {}
  [[nodiscard]] std::string GetText(Field field) const override {
    return texts_.at(static_cast<std::size_t>(field));
  }
  void SetText(Field field, std::string_view text) override {
    texts_.at(static_cast<std::size_t>(field)) = std::string(text);
  }
  [[nodiscard]] const std::array<std::string, 4>& Texts() const { return texts_; }

 private:
  std::array<std::string, 4> texts_;
};

// What the press gives now, in the table's terms.
std::array<std::string, 3> Press(const Row& row, bool& ok) {
  Fields fields(row);
  ok = false;
  try {
    RunCommand(fields, DecimalSeparator::FromLocale(row.separator));
    ok = true;
    const auto& texts = fields.Texts();
    return {texts[3], texts[1], texts[2]};
  } catch (const EConvertError& error) {
    return {"EConvertError", error.Message(), ""};
  } catch (const EZeroDivide& error) {
    return {"EZeroDivide", error.Message(), ""};
  } catch (const EInvalidOp& error) {
    return {"EInvalidOp", error.Message(), ""};
  } catch (const EOverflow& error) {
    return {"EOverflow", error.Message(), ""};
  }
}

TEST(RunTable, EveryPressGivesTheTablesTexts) {
  const std::vector<Row> rows = Rows();
  ASSERT_GE(rows.size(), 400U) << "the table lost its rows";
  int errors = 0;
  for (const Row& row : rows) {
    bool ok = false;
    const std::array<std::string, 3> got = Press(row, ok);
    EXPECT_EQ(ok, row.ok) << row.name;
    EXPECT_EQ(got, row.outputs) << row.name << ": Edit4 '" << Escape(row.edit4) << "', Edit1 '"
                                << Escape(row.edit1) << "', Edit2 '" << Escape(row.edit2) << "'";
    if (!row.ok) ++errors;
  }
  EXPECT_GE(errors, 15) << "the table should hold each kind of error";
}

// The worked example as the table holds it: A = 2 from x = 2, each press
// from the texts of the one before, settling at 1.89549426703398.
TEST(RunTable, HoldsTheWorkedSequence) {
  std::vector<Row> sequence;
  for (const Row& row : Rows()) {
    if (row.name.starts_with("worked_a2_x2_")) sequence.push_back(row);
  }
  ASSERT_GE(sequence.size(), 6U);
  EXPECT_EQ(sequence.front().edit4, "2");
  EXPECT_EQ(sequence.front().outputs[0], "1.90099559420391");
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    EXPECT_EQ(sequence[i].edit4, sequence[i - 1].outputs[0]) << sequence[i].name;
    EXPECT_EQ(sequence[i].edit2, sequence[i - 1].outputs[1]) << sequence[i].name;
  }
  EXPECT_EQ(sequence.back().outputs[0], "1.89549426703398");
}

}  // namespace
}  // namespace newton::run_table
