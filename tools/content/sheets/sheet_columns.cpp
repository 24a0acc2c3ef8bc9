// The table of header names and the matching of a header cell against it, forgiving letter
// case, spaces and the numbers of wrong-answer columns.
#include "sheets/sheet_columns.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "messages/message.h"
#include "rules/source_rules.h"

namespace himur::content {
namespace {

// Maps a header cell's text to a SheetColumn and back through one table, searched from the top.
// Reading normalizes the cell before comparing bytes, so the names in the table must already be
// lower case with single spaces. Writing takes a column's first entry, and messages add its first
// English one, so the order of entries matters.
struct ColumnName {
  const char* name;
  SheetColumn column;
};

// The first name of each column is the one the tool writes.
constexpr ColumnName kColumnNames[] = {
    {"נושא", SheetColumn::kSubject},
    {"subject", SheetColumn::kSubject},
    {"קובץ", SheetColumn::kFile},
    {"file", SheetColumn::kFile},
    {"רמה", SheetColumn::kLevel},
    {"level", SheetColumn::kLevel},
    {"שאלה", SheetColumn::kQuestion},
    {"question", SheetColumn::kQuestion},
    {"תשובה", SheetColumn::kAnswer},
    {"תשובה נכונה", SheetColumn::kAnswer},
    {"answer", SheetColumn::kAnswer},
    {"right answer", SheetColumn::kAnswer},
    {"תשובה שגויה", SheetColumn::kWrongAnswer},
    {"תשובה לא נכונה", SheetColumn::kWrongAnswer},
    {"wrong answer", SheetColumn::kWrongAnswer},
    {"נכון", SheetColumn::kTrue},
    {"true", SheetColumn::kTrue},
    {"right", SheetColumn::kTrue},
    {"לא נכון", SheetColumn::kFalse},
    {"false", SheetColumn::kFalse},
    {"wrong", SheetColumn::kFalse},
    {"נגמר הזמן", SheetColumn::kTime},
    {"זמן", SheetColumn::kTime},
    {"time", SheetColumn::kTime},
};

// Lower-case ASCII, single spaces, no spaces at the ends.
std::string Normalized(std::string_view text) {
  std::string result;
  for (const char c : Trim(text)) {
    // Only A to Z change; the UTF-8 bytes of Hebrew letters lie outside that range and pass
    // through.
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // Tabs are stored as spaces, so testing the last character for a space catches mixed runs too:
    // "Wrong \t Answer" becomes "wrong answer".
    if ((lower == ' ' || lower == '\t') && (result.empty() || result.back() == ' ')) continue;
    result += lower == '\t' ? ' ' : lower;
  }
  return result;
}

std::optional<SheetColumn> Exactly(const std::string& name) {
  for (const auto& known : kColumnNames) {
    if (name == known.name) return known.column;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SheetColumn> ColumnNamed(std::string_view header) {
  std::string name = Normalized(header);
  if (const auto column = Exactly(name)) return column;
  // "wrong answer 2", "תשובה שגויה 3": numbered wrong-answer columns.
  while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) ||
                           name.back() == ' ' || name.back() == '#')) {
    // "wrong answer #2" loses the 2, the # and the space; a header of digits alone ends up empty
    // and matches nothing.
    name.pop_back();
  }
  const auto column = Exactly(name);
  // Numbers are allowed on wrong answers alone: "question 2" is stripped to a known name but still
  // refused.
  if (column == SheetColumn::kWrongAnswer) return column;
  return std::nullopt;
}

std::string_view ColumnTitle(SheetColumn column) {
  for (const auto& known : kColumnNames) {
    if (known.column == column) return known.name;
  }
  return {};
}

// ReadHeader takes a column that is not in kRemarkColumns for a question column, so a new remark
// column must be listed there.
bool IsRemarkColumn(SheetColumn column) {
  return std::find(std::begin(kRemarkColumns), std::end(kRemarkColumns), column) !=
         std::end(kRemarkColumns);
}

std::string ColumnNames(SheetColumn column) {
  const auto english = std::find_if(
      std::begin(kColumnNames), std::end(kColumnNames), [column](const ColumnName& known) {
        // A Hebrew letter in UTF-8 starts with a byte of 0x80 or more, so this finds the first
        // English name.
        return known.column == column && static_cast<unsigned char>(known.name[0]) < 0x80;
      });
  // The search result is used directly, so a column passed here needs an English entry in the
  // table.
  return std::string(ColumnTitle(column)) + "/" + english->name;
}

Message QuestionColumnNames() {
  using enum SheetColumn;
  return Message("{1}, {2}, {3}, {4}, and optional {5} and {6}", ColumnNames(kSubject),
                 ColumnNames(kLevel), ColumnNames(kQuestion), ColumnNames(kAnswer),
                 ColumnNames(kWrongAnswer), ColumnNames(kFile));
}

Message RemarkColumnNames() {
  std::vector<std::string> names;
  // Gives נכון/true, לא נכון/false and נגמר הזמן/time, in the order of kRemarkColumns.
  for (const SheetColumn column : kRemarkColumns) names.push_back(ColumnNames(column));
  return ListMessage(names, MessageKey("{1}, {2}"));
}

}  // namespace himur::content
