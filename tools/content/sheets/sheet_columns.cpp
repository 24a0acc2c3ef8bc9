// The table of header names and the matching of a header cell against it, forgiving letter
// case, spaces and the numbers of wrong-answer columns.
#include "sheets/sheet_columns.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "messages/message.h"
#include "plain/plain_text.h"
#include "plain/utf8_coding.h"

namespace himur::content {
namespace {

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
    {"תשובות שגוייות", SheetColumn::kWrongAnswer, false},
    {"תשובות לא נכונות", SheetColumn::kWrongAnswer, false},
    {"מסיחים", SheetColumn::kWrongAnswer, false},
    {"wrong answers", SheetColumn::kWrongAnswer, false},
    {"incorrect answers", SheetColumn::kWrongAnswer, false},
    {"distractors", SheetColumn::kWrongAnswer, false},
    // Spellings teachers type, and the header of the right answers in other apps' templates.
    {"תשובה שגוייה", SheetColumn::kWrongAnswer, true},
    {"תשובה לא-נכונה", SheetColumn::kWrongAnswer, true},
    {"רמת קשי", SheetColumn::kLevel, true},
    {"awnser", SheetColumn::kAnswer, true},
    {"correct", SheetColumn::kAnswer, true},
    {"question text", SheetColumn::kQuestion, true},
    {"questions text", SheetColumn::kQuestion, false},
};

struct AppName {
  const char* name;
  AppColumn column;
};

// The names other apps give the columns the game reads in a way of its own or passes over,
// with their hints taken off ("Time limit (sec) – 5, 10, 20..." is "time limit").
constexpr AppName kAppNames[] = {
    {"question type", AppColumn::kQuestionKind},
    {"type", AppColumn::kQuestionKind},
    {"סוג שאלה", AppColumn::kQuestionKind},
    {"סוג השאלה", AppColumn::kQuestionKind},
    {"time limit", AppColumn::kTimeLimit},
    {"time in seconds", AppColumn::kTimeLimit},
    {"time limit in seconds", AppColumn::kTimeLimit},
    {"seconds", AppColumn::kTimeLimit},
    {"מגבלת זמן", AppColumn::kTimeLimit},
    {"זמן לתשובה", AppColumn::kTimeLimit},
    {"זמן לשאלה", AppColumn::kTimeLimit},
    {"image", AppColumn::kImage},
    {"image link", AppColumn::kImage},
    {"image url", AppColumn::kImage},
    {"picture", AppColumn::kImage},
    {"תמונה", AppColumn::kImage},
    {"קישור לתמונה", AppColumn::kImage},
    {"explanation", AppColumn::kExplanation},
    {"answer explanation", AppColumn::kExplanation},
    {"feedback", AppColumn::kExplanation},
    {"הסבר", AppColumn::kExplanation},
    {"הסבר לתשובה", AppColumn::kExplanation},
    {"question #", AppColumn::kQuestionNumber},
    {"question number", AppColumn::kQuestionNumber},
    {"#", AppColumn::kQuestionNumber},
    {"מספר שאלה", AppColumn::kQuestionNumber},
};

// The words before the number of a numbered answer column: "answer 2", "option 3", "תשובה 1".
constexpr const char* kNumberedAnswerStems[] = {
    "answer", "option", "choice", "answer option", "תשובה", "התשובה", "תשובה נכונה", "אפשרות",
};

// Words of our names, which a header of a teacher's own should not hold unread.
constexpr ColumnName kNameWords[] = {
    {"שאלה", SheetColumn::kQuestion}, {"question", SheetColumn::kQuestion},
    {"תשובה", SheetColumn::kAnswer},  {"answer", SheetColumn::kAnswer},
    {"נושא", SheetColumn::kSubject},  {"subject", SheetColumn::kSubject},
    {"רמה", SheetColumn::kLevel},     {"level", SheetColumn::kLevel},
};

// Lower-case ASCII, single spaces, no spaces at the ends.
std::string Normalized(std::string_view text) {
  std::string result;
  for (const char c : Trim(text)) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if ((lower == ' ' || lower == '\t') && (result.empty() || result.back() == ' ')) continue;
    result += lower == '\t' ? ' ' : lower;
  }
  return result;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// A header without the hints templates put around a name: what follows a spaced dash or a
// line break's "(Optional)", parts in brackets, a leading step number ("3. Question:"), a
// closing colon, and underscores for spaces ("TIME_LIMIT").
std::string WithoutHints(std::string_view header) {
  std::string text;
  int depth = 0;
  for (size_t i = 0; i < header.size(); ++i) {
    const std::string_view rest = header.substr(i);
    if (StartsWith(rest, " - ") || StartsWith(rest, " \u2013") || StartsWith(rest, " \u2014")) {
      break;
    }
    const char c = header[i];
    if (c == '(') ++depth;
    if (depth == 0) text += (c == '\r' || c == '\n' || c == '_') ? ' ' : c;
    if (c == ')' && depth > 0) --depth;
  }
  std::string name = Normalized(text);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  size_t digits = 0;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
  if (digits > 0 && digits + 1 < name.size() && (name[digits] == '.' || name[digits] == ')') &&
      name[digits + 1] == ' ') {
    name.erase(0, digits + 2);
  }
  return name;
}

// Letters to change, add, drop or swap to make one text of the other, when at most two.
size_t SpellingDistance(std::u32string_view a, std::u32string_view b) {
  if (a.size() > b.size() + 2 || b.size() > a.size() + 2) return 3;
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The names long enough that one letter wrong, added, missing or swapped is plainly a typing
// slip of them, in letters.
constexpr size_t kShortestMistypedName = 6;

// True when `header` is one letter off `name`, a name of at least kShortestMistypedName.
bool MistypedName(const std::u32string& header, std::string_view name) {
  const auto letters = DecodeUtf8(name);
  return letters && letters->size() >= kShortestMistypedName &&
         SpellingDistance(header, *letters) == 1;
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

std::optional<ColumnVariant> NearForm(const std::string& name) {
  if (const auto variant = Variant(name)) return variant;
  // "מסיח 2": numbered like the wrong-answer columns it stands for.
  const auto variant = Variant(WithoutNumber(name));
  if (variant && variant->column == SheetColumn::kWrongAnswer) return variant;
  return std::nullopt;
}

// "Quesiton", "תשובה נכונא": a name or a near form, one letter off.
std::optional<ColumnVariant> Mistyped(const std::string& name) {
  // Longer than any name by more than a letter: no slip of one (and no time spent on a cell
  // that holds a text).
  constexpr size_t kLongestNameBytes = 40;
  if (name.size() > kLongestNameBytes) return std::nullopt;
  const auto letters = DecodeUtf8(name);
  if (!letters) return std::nullopt;
  for (const auto& known : kColumnNames) {
    if (MistypedName(*letters, known.name)) return ColumnVariant{known.column, true};
  }
  for (const auto& known : kVariantNames) {
    if (MistypedName(*letters, known.name)) return ColumnVariant{known.column, known.taken};
  }
  return std::nullopt;
}

std::optional<int> AnswerNumber(std::string_view suffix) {
  if (suffix.size() == 1 && suffix[0] >= 'a' && suffix[0] <= 'e') return suffix[0] - 'a' + 1;
  if (suffix.empty() || suffix.size() > 2 || !std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    return std::nullopt;
  }
  const int number = std::stoi(std::string(suffix));
  return number > 0 ? std::optional<int>(number) : std::nullopt;
}

// "answer 3", "option 1", "answer a": a numbered answer and its number.
std::optional<int> NumberedAnswer(const std::string& name) {
  for (const char* stem : kNumberedAnswerStems) {
    const std::string_view text = name;
    if (!StartsWith(text, stem)) continue;
    std::string_view rest = text.substr(std::string_view(stem).size());
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (const auto number = AnswerNumber(rest)) return number;
  }
  return std::nullopt;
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
  if (ColumnNamed(header)) return std::nullopt;
  const std::string name = Normalized(header);
  if (const auto variant = NearForm(name)) return variant;
  const std::string bare = WithoutHints(header);
  if (bare != name) {
    if (const auto column = ColumnNamed(bare)) return ColumnVariant{*column, true};
    if (const auto variant = NearForm(bare)) return variant;
  }
  return Mistyped(bare);
}

std::optional<AppColumnMatch> AppColumnNamed(std::string_view header) {
  const std::string name = WithoutHints(header);
  if (const auto number = NumberedAnswer(name)) {
    return AppColumnMatch{AppColumn::kNumberedAnswer, *number};
  }
  for (const auto& known : kAppNames) {
    if (name == known.name) return AppColumnMatch{known.column};
  }
  return std::nullopt;
}

std::optional<SheetColumn> ColumnResembled(std::string_view header) {
  const std::string name = WithoutHints(header);
  size_t start = 0;
  while (start < name.size()) {
    const size_t end = std::min(name.find(' ', start), name.size());
    const std::string_view word = std::string_view(name).substr(start, end - start);
    for (const auto& known : kNameWords) {
      if (word == known.name) return known.column;
    }
    start = end + 1;
  }
  return std::nullopt;
}

bool IsExplanationSheet(std::string_view name) {
  return name == kExplanationSheetName ||
         Normalized(name) == Normalized(kEnglishExplanationSheetName);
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
  for (const SheetColumn column : kRemarkColumns) names.push_back(ColumnNames(column));
  return ListMessage(names, MessageKey("{1}, {2}"));
}

}  // namespace himur::content
