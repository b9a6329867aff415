#pragma once

// The table of Run presses (tests/core/data/run_presses.tsv): one press a
// line, its inputs and what the press gave, in tab-separated columns
//   name, Edit4, Edit1, Edit2, separator, outcome, result...
// where the outcome is "ok" followed by the texts written to Edit4, Edit2
// and Edit3, or "error" followed by the error's class and message. Every
// byte outside printable ASCII, and the backslash, is written \xHH, so texts
// with tabs, NUL bytes or invalid UTF-8 fit a line.

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/run_command.h"
#include "tests/core/fake_fields.h"

namespace newton::run_table {

inline std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      escaped += c;
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(byte));
      escaped += code;
    }
  }
  return escaped;
}

inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The text an escaped column stands for; false if the escapes are malformed.
inline bool Unescape(std::string_view escaped, std::string& text) {
  text.clear();
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      text += escaped[i];
      continue;
    }
    if (i + 3 >= escaped.size() || escaped[i + 1] != 'x') return false;
    const int high = HexDigitValue(escaped[i + 2]);
    const int low = HexDigitValue(escaped[i + 3]);
    if (high < 0 || low < 0) return false;
    text += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return true;
}

// Splits a line at its tabs.
inline std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  std::size_t begin = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
       tab = line.find('\t', begin)) {
    columns.push_back(line.substr(begin, tab - begin));
    begin = tab + 1;
  }
  columns.push_back(line.substr(begin));
  return columns;
}

// One press of Run: its name and the texts it starts from.
struct Press {
  std::string name;
  std::string edit4;  // root
  std::string edit1;  // parameter A
  std::string edit2;  // counter
  std::string separator = ".";
};

// What a press gave: the texts it wrote to Edit4, Edit2 and Edit3, or the
// error's class and message (and an empty third).
struct Outcome {
  bool ok = false;
  std::array<std::string, 3> texts;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Presses Run once over the press's texts.
inline Outcome PressRun(const Press& press) {
  test::FakeFields fields(press.edit1, press.edit2, "", press.edit4);
  try {
    RunCommand(fields, DecimalSeparator::FromLocale(press.separator));
    return {true,
            {fields.Text(Field::Edit4), fields.Text(Field::Edit2), fields.Text(Field::Edit3)}};
  } catch (const EConvertError& error) {
    return {false, {"EConvertError", error.Message(), ""}};
  } catch (const EZeroDivide& error) {
    return {false, {"EZeroDivide", error.Message(), ""}};
  } catch (const EInvalidOp& error) {
    return {false, {"EInvalidOp", error.Message(), ""}};
  } catch (const EOverflow& error) {
    return {false, {"EOverflow", error.Message(), ""}};
  }
}

// The table's line for a press and what it gave, without the line break.
inline std::string Line(const Press& press, const Outcome& outcome) {
  std::string line = press.name + "\t" + Escape(press.edit4) + "\t" + Escape(press.edit1) + "\t" +
                     Escape(press.edit2) + "\t" + Escape(press.separator);
  if (outcome.ok) {
    line += "\tok\t" + Escape(outcome.texts[0]) + "\t" + Escape(outcome.texts[1]) + "\t" +
            Escape(outcome.texts[2]);
  } else {
    line += "\terror\t" + outcome.texts[0] + "\t" + Escape(outcome.texts[1]);
  }
  return line;
}

// A row of the table: a press and what the table says it gives.
struct Row {
  Press press;
  Outcome outcome;
};

// The row a line holds, or nothing if the line is not one the table writes.
inline std::optional<Row> ReadLine(std::string_view line) {
  const std::vector<std::string_view> columns = Columns(line);
  const bool ok = columns.size() == 9 && columns[5] == "ok";
  if (!ok && !(columns.size() == 8 && columns[5] == "error")) return std::nullopt;
  Row row;
  row.press.name = std::string(columns[0]);
  row.outcome.ok = ok;
  bool escapes = Unescape(columns[1], row.press.edit4) && Unescape(columns[2], row.press.edit1) &&
                 Unescape(columns[3], row.press.edit2) && Unescape(columns[4], row.press.separator);
  for (std::size_t i = 6; i < columns.size(); ++i) {
    escapes = Unescape(columns[i], row.outcome.texts[i - 6]) && escapes;
  }
  if (!escapes) return std::nullopt;
  return row;
}

}  // namespace newton::run_table
