#pragma once

// The table of Run presses (tests/core/data/run_presses.tsv): one press a
// line, its inputs and what the press gave, in tab-separated columns
//   name, Edit4, Edit1, Edit2, separator, outcome, result...
// where the outcome is "ok" followed by the texts written to Edit4, Edit2
// and Edit3, or "error" followed by the error's class and message. Every
// byte outside printable ASCII, and the backslash, is written \xHH, so texts
// with tabs, NUL bytes or invalid UTF-8 fit a line.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace newton::run_table
