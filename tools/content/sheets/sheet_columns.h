// The columns of a quiz spreadsheet, by the names its header row gives them in Hebrew or in
// English; the first name of each is the one the tool writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/message.h"

namespace himur::content {

enum class SheetColumn {
  kSubject,
  kFile,
  kLevel,
  kQuestion,
  kAnswer,
  kWrongAnswer,
  kTrue,
  kFalse,
  kTime
};

// The sheets the tool writes: the questions and the remarks; a subject's own sheet, when its
// title cannot name it ("נושא 3"); and the template's explanation, which a build passes over.
inline constexpr std::string_view kQuestionSheetName = "שאלות";
inline constexpr std::string_view kRemarkSheetName = "הערות";
inline constexpr std::string_view kSubjectSheetName = "נושא";
inline constexpr std::string_view kExplanationSheetName = "הסבר";
// The English template's sheets.
inline constexpr std::string_view kEnglishQuestionSheetName = "Questions";
inline constexpr std::string_view kEnglishRemarkSheetName = "Remarks";
inline constexpr std::string_view kEnglishExplanationSheetName = "Help";

// True for the name of a template's explanation, in either language ("help" in any case).
bool IsExplanationSheet(std::string_view name);

// The three remark columns, in the order of the message files they fill.
inline constexpr SheetColumn kRemarkColumns[] = {SheetColumn::kTrue, SheetColumn::kFalse,
                                                 SheetColumn::kTime};

// The column a header cell names (spaces at the ends and letter case of English names do not
// count; "wrong answer 2" is a wrong-answer column), or nullopt.
std::optional<SheetColumn> ColumnNamed(std::string_view header);

// A header that is a near form of a column's name: either plainly that column, taken with a
// note, or one that may mean something else, refused with a did-you-mean. Near forms are
// forms with the article or fuller wordings, spellings teachers type ("תשובה שגוייה",
// "Quesiton"), and names with the hints of other apps' templates around them ("Question -
// max 120 characters", "Answer 3\n(Optional)").
struct ColumnVariant {
  SheetColumn column;
  bool taken;
};
std::optional<ColumnVariant> ColumnVariantNamed(std::string_view header);

// The columns of other quiz apps' templates that the game reads in a way of its own or passes
// over: numbered answers ("Answer 1", "Option 3", "תשובה 2"), one of which the table's answer
// column names by its number; the kind of each question; and the time limit, image,
// explanation and number of each question.
enum class AppColumn {
  kNumberedAnswer,
  kQuestionKind,
  kTimeLimit,
  kImage,
  kExplanation,
  kQuestionNumber
};
struct AppColumnMatch {
  AppColumn column;
  int number = 0;  // of a numbered answer, from 1
};
std::optional<AppColumnMatch> AppColumnNamed(std::string_view header);

// The column of ours whose name a header holds as a word ("שאלה נוספת", "answer text"), for
// a header that is none of the names: its cells would be lost.
std::optional<SheetColumn> ColumnResembled(std::string_view header);

// The name of `column` in the language of `header`: English for a header in Latin letters.
std::string_view ColumnTitleLike(SheetColumn column, std::string_view header);

// The name the tool writes in the header row.
std::string_view ColumnTitle(SheetColumn column);

bool IsRemarkColumn(SheetColumn column);

// "נושא/subject, רמה/level, ...": the names of one kind of table, for messages.
Message QuestionColumnNames();
Message RemarkColumnNames();

}  // namespace himur::content
