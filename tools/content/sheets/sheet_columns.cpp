// The table of header names and the matching of a header cell against it, forgiving letter
// case, spaces and the numbers of wrong-answer columns.
#include "sheets/sheet_columns.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "messages/message.h"
#include "plain/plain_text.h"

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

struct VariantName {
  const char* name;
  SheetColumn column;
  bool taken;
};

// Near forms of the names. Taken: forms with the article or a fuller wording of the same
// thing ("רמת קושי" is the level). Refused: plurals, whose cells may hold several answers at
// once, and a lone one of which in the first row may be a title above the table; and
// categories and topics, which may be parts of one subject rather than the titles players
// choose among.
constexpr VariantName kVariantNames[] = {
    {"הנושא", SheetColumn::kSubject, true},
    {"נושאים", SheetColumn::kSubject, false},
    {"קטגוריה", SheetColumn::kSubject, false},
    {"קטגוריות", SheetColumn::kSubject, false},
    {"subjects", SheetColumn::kSubject, false},
    {"topic", SheetColumn::kSubject, false},
    {"topics", SheetColumn::kSubject, false},
    {"category", SheetColumn::kSubject, false},
    {"categories", SheetColumn::kSubject, false},
    {"קבצים", SheetColumn::kFile, false},
    {"files", SheetColumn::kFile, false},
    {"הרמה", SheetColumn::kLevel, true},
    {"רמת קושי", SheetColumn::kLevel, true},
    {"דרגת קושי", SheetColumn::kLevel, true},
    {"קושי", SheetColumn::kLevel, true},
    {"difficulty", SheetColumn::kLevel, true},
    {"difficulty level", SheetColumn::kLevel, true},
    {"level of difficulty", SheetColumn::kLevel, true},
    {"רמות", SheetColumn::kLevel, false},
    {"דרגה", SheetColumn::kLevel, false},
    {"levels", SheetColumn::kLevel, false},
    {"grade", SheetColumn::kLevel, false},
    {"השאלה", SheetColumn::kQuestion, true},
    {"שאלות", SheetColumn::kQuestion, false},
    {"questions", SheetColumn::kQuestion, false},
    {"התשובה", SheetColumn::kAnswer, true},
    {"התשובה הנכונה", SheetColumn::kAnswer, true},
    {"correct answer", SheetColumn::kAnswer, true},
    {"תשובות", SheetColumn::kAnswer, false},
    {"תשובות נכונות", SheetColumn::kAnswer, false},
    {"answers", SheetColumn::kAnswer, false},
    {"correct answers", SheetColumn::kAnswer, false},
    {"right answers", SheetColumn::kAnswer, false},
    {"מסיח", SheetColumn::kWrongAnswer, true},
    {"distractor", SheetColumn::kWrongAnswer, true},
    {"incorrect answer", SheetColumn::kWrongAnswer, true},
    {"תשובות שגויות", SheetColumn::kWrongAnswer, false},
    {"תשובות לא נכונות", SheetColumn::kWrongAnswer, false},
    {"מסיחים", SheetColumn::kWrongAnswer, false},
    {"wrong answers", SheetColumn::kWrongAnswer, false},
    {"incorrect answers", SheetColumn::kWrongAnswer, false},
    {"distractors", SheetColumn::kWrongAnswer, false},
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

// "wrong answer 2", "תשובה שגויה 3" without their numbers.
std::string WithoutNumber(std::string name) {
  while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) ||
                           name.back() == ' ' || name.back() == '#')) {
    name.pop_back();
  }
  return name;
}

std::optional<ColumnVariant> Variant(const std::string& name) {
  for (const auto& known : kVariantNames) {
    if (name == known.name) return ColumnVariant{known.column, known.taken};
  }
  return std::nullopt;
}

std::string_view EnglishTitle(SheetColumn column) {
  const auto english = std::find_if(
      std::begin(kColumnNames), std::end(kColumnNames), [column](const ColumnName& known) {
        return known.column == column && static_cast<unsigned char>(known.name[0]) < 0x80;
      });
  return english->name;
}

}  // namespace

std::optional<SheetColumn> ColumnNamed(std::string_view header) {
  const std::string name = Normalized(header);
  if (const auto column = Exactly(name)) return column;
  // Numbered wrong-answer columns.
  const auto column = Exactly(WithoutNumber(name));
  if (column == SheetColumn::kWrongAnswer) return column;
  return std::nullopt;
}

std::optional<ColumnVariant> ColumnVariantNamed(std::string_view header) {
  const std::string name = Normalized(header);
  if (const auto variant = Variant(name)) return variant;
  const std::string unnumbered = WithoutNumber(name);
  // "מסיח 2": numbered like the wrong-answer columns it stands for.
  const auto variant = Variant(unnumbered);
  if (variant && variant->column == SheetColumn::kWrongAnswer) return variant;
  // "תשובה 1", "answer 4": a question's own answers, one of them right.
  const auto answer = unnumbered == name ? std::nullopt : Exactly(unnumbered);
  if (answer == SheetColumn::kAnswer || (variant && variant->column == SheetColumn::kAnswer)) {
    return ColumnVariant{SheetColumn::kAnswer, false, true};
  }
  return std::nullopt;
}

std::string_view ColumnTitle(SheetColumn column) {
  for (const auto& known : kColumnNames) {
    if (known.column == column) return known.name;
  }
  return {};
}

std::string_view ColumnTitleLike(SheetColumn column, std::string_view header) {
  const std::string_view name = Trim(header);
  const bool latin = !name.empty() && static_cast<unsigned char>(name.front()) < 0x80;
  return latin ? EnglishTitle(column) : ColumnTitle(column);
}

// ReadHeader takes a column that is not in kRemarkColumns for a question column, so a new remark
// column must be listed there.
bool IsRemarkColumn(SheetColumn column) {
  return std::find(std::begin(kRemarkColumns), std::end(kRemarkColumns), column) !=
         std::end(kRemarkColumns);
}

std::string ColumnNames(SheetColumn column) {
  return std::string(ColumnTitle(column)) + "/" + std::string(EnglishTitle(column));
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
