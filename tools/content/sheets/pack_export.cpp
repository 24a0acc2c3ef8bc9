// Laying out a pack as spreadsheet rows: in one sheet or a sheet (or table) per subject, a
// subject's records in their order, a row per question with its own wrong answers in further
// columns, the extra wrong answers on rows without a question, and a column of file names
// only when the build would not give the same names by itself.
#include "sheets/pack_export.h"

#include <algorithm>
#include <set>

#include "messages/message.h"
#include "plain/plain_text.h"
#include "plain/utf8_coding.h"
#include "rules/author_text.h"
#include "rules/pack_files.h"
#include "sheets/sheet_columns.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

// The UTF-8 a cell must hold to build back to `text`'s bytes, or nullopt with an error.
// `what` is the English name of the kind of text.
std::optional<std::string> CellTextOf(const PackText& text, const char* what,
                                      Diagnostics& diagnostics) {
  // The text is turned into reading order and then built again the way author text is, to prove
  // the round trip. Messages of that trial build go to `scratch` and are dropped, so a failure
  // shows up as the one error below.
  const std::string reading = ToReadingUtf8(text.bytes);
  Diagnostics scratch;
  AuthorTexts texts(text.place.file, scratch);
  const PackText built = texts.Text(Trim(reading), text.place, text.place.line, Message(what));
  // A text that builds to nothing is refused too, even when the pack's own text is empty.
  if (!built.bytes.empty() && built.bytes == text.bytes) return reading;
  diagnostics.Error(text.place, Message("this {1} cannot be written to a spreadsheet so that it "
                                        "builds back to the same bytes (it reads \"{2}\")",
                                        Message(what), reading));
  return std::nullopt;
}

// True when the build, without a column of file names, gives every subject its name.
bool NamesFollowFromOrder(const ContentPack& pack) {
  // Names in the expected order are not enough: a repeated title also calls for the file column,
  // which then tells the two subjects apart.
  std::set<std::string> titles;
  for (size_t i = 0; i < pack.subjects.size(); ++i) {
    if (pack.subjects[i].fileName.bytes != GeneratedFileName(i + 1)) return false;
    if (!titles.insert(pack.subjects[i].title.bytes).second) return false;
  }
  return true;
}

// The characters a sheet's name may not hold in the spreadsheet programs, and its length.
constexpr std::string_view kNotInSheetNames = "[]:*?/\\";
constexpr size_t kLongestSheetName = 31;

// The questions of the subjects in `subjects`, as one sheet.
struct SheetPlan {
  std::string name;
  // These point into the pack's own subjects, so the pack must outlive the plan.
  std::vector<const PackSubject*> subjects;
  // False only when the sheet's name is itself the subject's title.
  bool subjectColumn;
};

class SheetWriter {
 public:
  SheetWriter(const ContentPack& pack, Diagnostics& diagnostics)
      : pack_(pack), diagnostics_(diagnostics), withFiles_(!NamesFollowFromOrder(pack)) {}

  // Works in two steps: every subject is first assigned to a plan, which settles the sheet names,
  // and then each plan is written out.
  std::vector<Sheet> QuestionSheets(QuestionLayout layout) {
    std::vector<SheetPlan> plans;
    if (layout == QuestionLayout::kOneSheet) {
      plans.push_back({std::string(kQuestionSheetName), {}, true});
    }
    std::set<std::string> files;
    // The names of the remark and explanation sheets are taken from the start, so a subject with
    // such a title gets a numbered sheet instead.
    std::set<std::string> names{FoldedName(kRemarkSheetName), FoldedName(kExplanationSheetName)};
    for (const auto& subject : pack_.subjects) {
      if (!files.insert(subject.fileName.bytes).second) {
        diagnostics_.Error(subject.fileName.place,
                           Message("a second subject with the question file {1}; a spreadsheet "
                                   "gives every subject a file of its own",
                                   subject.fileName.bytes));
        continue;
      }
      if (layout == QuestionLayout::kOneSheet) {
        plans.back().subjects.push_back(&subject);
      } else {
        plans.push_back(SubjectSheet(subject, layout, names));
      }
    }
    std::vector<Sheet> sheets;
    for (const auto& plan : plans) sheets.push_back(QuestionSheet(plan));
    return sheets;
  }

  Sheet RemarkSheet() {
    Sheet sheet{std::string(kRemarkSheetName), {}};
    SheetRow header{1, {}};
    for (size_t i = 0; i < std::size(kRemarkColumns); ++i) {
      header.cells.push_back(
          {static_cast<int>(i) + 1, std::string(ColumnTitle(kRemarkColumns[i]))});
    }
    sheet.rows.push_back(header);
    for (const auto& file : pack_.messageFiles) {
      // The position in kRemarkFileNames gives the column, while the header comes from
      // kRemarkColumns, so the two lists must keep the same order.
      const auto kind = std::find_if(std::begin(kRemarkFileNames), std::end(kRemarkFileNames),
                                     [&file](const char* name) { return file.name == name; });
      const int column = static_cast<int>(kind - std::begin(kRemarkFileNames)) + 1;
      for (size_t i = 0; i < file.messages.size(); ++i) {
        // Rows are added until message i has one: message 0 goes to rows[1], which is row 2, below
        // the header. A shorter file just leaves its column empty further down.
        while (sheet.rows.size() <= i + 1) {
          sheet.rows.push_back({static_cast<int>(sheet.rows.size()) + 1, {}});
        }
        if (const auto text = CellTextOf(file.messages[i], MessageKey("remark"), diagnostics_)) {
          sheet.rows[i + 1].cells.push_back({column, *text});
        }
      }
    }
    // Cells were added in the order of the pack's files, but the table writers fill gaps by moving
    // from left to right and need ascending columns.
    for (auto& row : sheet.rows) {
      std::sort(row.cells.begin(), row.cells.end(),
                [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; });
    }
    return sheet;
  }

 private:
  // Sheet names are told apart without letter case.
  static std::string FoldedName(std::string_view name) {
    std::string folded(name);
    // Only ASCII letters are folded; the bytes of other letters pass through unchanged.
    for (char& c : folded) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return folded;
  }

  // The sheet of one subject: named by its title where the title can name a sheet that no
  // other sheet has, else "נושא N" with a column of subjects.
  SheetPlan SubjectSheet(const PackSubject& subject, QuestionLayout layout,
                         std::set<std::string>& names) {
    const std::string title = ToReadingUtf8(subject.title.bytes);
    // The limit counts characters, not bytes: a Hebrew title of 20 letters takes 40 bytes in UTF-8
    // and still fits into 31.
    const auto characters = DecodeUtf8(title).value_or(std::u32string());
    const bool nameable = layout == QuestionLayout::kSheetPerSubject &&
                          characters.size() <= kLongestSheetName &&
                          title.find_first_of(kNotInSheetNames) == std::string::npos &&
                          !title.starts_with('\'') && !title.ends_with('\'');
    // The name is claimed only if the title can be used. A title that an earlier sheet has claimed
    // fails the insert and falls through to a numbered name.
    if (nameable && names.insert(FoldedName(title)).second) return {title, {&subject}, false};
    // The number comes from the subject's address, so `subject` must be an element of
    // pack_.subjects and not a copy. The third subject tries 3 first, then 4 and so on while the
    // name is taken.
    size_t number = static_cast<size_t>(&subject - pack_.subjects.data()) + 1;
    std::string name;
    do {
      name = std::string(kSubjectSheetName) + " " + std::to_string(number++);
    } while (!names.insert(FoldedName(name)).second);
    return {name, {&subject}, true};
  }

  Sheet QuestionSheet(const SheetPlan& plan) {
    Sheet sheet{plan.name, {}};
    subjectColumn_ = plan.subjectColumn;
    mostWrongAnswers_ = 0;
    for (const PackSubject* subject : plan.subjects) AddSubjectRows(*subject, sheet);
    // The header goes in last because its width depends on the most wrong answers found in the
    // rows. Until then the rows lie one place early, which is why they are numbered from size + 2:
    // the first one is row 2.
    sheet.rows.insert(sheet.rows.begin(), HeaderRow());
    return sheet;
  }

  // The level's column: 1 with neither optional column, 2 with one of them, 3 with both. Question
  // and answer follow it directly.
  int FirstQuestionColumn() const { return 1 + (subjectColumn_ ? 1 : 0) + (withFiles_ ? 1 : 0); }

  SheetRow HeaderRow() const {
    SheetRow header{1, {}};
    std::vector<SheetColumn> columns;
    if (subjectColumn_) columns.push_back(SheetColumn::kSubject);
    if (withFiles_) columns.push_back(SheetColumn::kFile);
    for (const auto column : {SheetColumn::kLevel, SheetColumn::kQuestion, SheetColumn::kAnswer}) {
      columns.push_back(column);
    }
    // One wrong-answer heading for each column that the fullest question of this sheet uses, all
    // with the same title.
    columns.insert(columns.end(), static_cast<size_t>(mostWrongAnswers_),
                   SheetColumn::kWrongAnswer);
    for (size_t i = 0; i < columns.size(); ++i) {
      header.cells.push_back({static_cast<int>(i) + 1, std::string(ColumnTitle(columns[i]))});
    }
    return header;
  }

  void AddSubjectRows(const PackSubject& subject, Sheet& sheet) {
    const PackQuestionFile* file = FindQuestionFile(pack_, subject.fileName.bytes);
    const auto title = CellTextOf(subject.title, MessageKey("title"), diagnostics_);
    if (file == nullptr || !title || !HasBuildableName(subject)) return;
    if (file->questions.empty()) {
      diagnostics_.Error(file->place,
                         Message("the subject has no questions; a spreadsheet cannot hold it"));
      return;
    }
    // Extra wrong answers in a row share one row without a question.
    SheetRow* extras = nullptr;
    int wrongAnswers = 0;
    for (const auto& q : file->questions) {
      const bool extra = IsExtraAnswer(q);
      if (!extra || extras == nullptr) {
        sheet.rows.push_back(SubjectCells(subject, *title, sheet.rows.size() + 2));
        wrongAnswers = 0;
      }
      SheetRow& row = sheet.rows.back();
      extras = extra ? &row : nullptr;
      if (extra) {
        if (!q.ownAnswers.empty()) {
          diagnostics_.Error(q.ownAnswers.front().place,
                             Message("own wrong answers of an extra wrong answer, not of a "
                                     "question; a spreadsheet cannot hold them"));
        }
        AddWrongAnswer(row, wrongAnswers, q.answer);
        continue;
      }
      row.cells.push_back({FirstQuestionColumn(), std::to_string(q.level), true});
      AddCell(row, FirstQuestionColumn() + 1, q.question, MessageKey("question"));
      AddCell(row, FirstQuestionColumn() + 2, q.answer, MessageKey("answer"));
      for (const PackText& own : q.ownAnswers) AddWrongAnswer(row, wrongAnswers, own);
    }
  }

  // The next wrong-answer cell of `row`, which holds `count` of them already.
  void AddWrongAnswer(SheetRow& row, int& count, const PackText& answer) {
    AddCell(row, FirstQuestionColumn() + 3 + count++, answer, MessageKey("wrong answer"));
    mostWrongAnswers_ = std::max(mostWrongAnswers_, count);
  }

  // A file column holds names the build accepts: NAME.dat with NAME as a source file's.
  bool HasBuildableName(const PackSubject& subject) {
    const std::string& name = subject.fileName.bytes;
    const std::string_view stem = DatFileStem(name);
    // Without a file column the name is not written anywhere, so it need not meet the rules for
    // source names.
    if (!withFiles_ || (IsSubjectName(stem) && !IsReservedName(stem))) return true;
    diagnostics_.Error(subject.fileName.place,
                       Message("the question file \"{1}\" cannot be named in a spreadsheet: a "
                               "name there is lower-case ASCII letters, digits, '_' or '-', "
                               "followed by .dat",
                               name));
    return false;
  }

  SheetRow SubjectCells(const PackSubject& subject, const std::string& title, size_t number) {
    SheetRow row{static_cast<int>(number), {}};
    if (subjectColumn_) row.cells.push_back({1, title});
    // The file name moves to column 1 when there is no subject column; this has to match the order
    // in HeaderRow.
    if (withFiles_) row.cells.push_back({subjectColumn_ ? 2 : 1, subject.fileName.bytes});
    return row;
  }

  // A text that cannot be written leaves its cell out; CellTextOf has already reported it.
  void AddCell(SheetRow& row, int column, const PackText& text, const char* what) {
    if (auto cell = CellTextOf(text, what, diagnostics_)) row.cells.push_back({column, *cell});
  }

  const ContentPack& pack_;
  Diagnostics& diagnostics_;
  bool withFiles_;
  bool subjectColumn_ = true;
  int mostWrongAnswers_ = 0;
};

}  // namespace

Workbook PackWorkbook(const ContentPack& pack, QuestionLayout layout, Diagnostics& diagnostics) {
  // Set up before any sheet is written, so that it covers the errors of all of them.
  const ErrorWatch written(diagnostics);
  SheetWriter writer(pack, diagnostics);
  Workbook workbook{writer.QuestionSheets(layout)};
  workbook.sheets.push_back(writer.RemarkSheet());
  // One error empties the whole result, so a caller does not get a workbook with subjects or cells
  // left out.
  if (written.Failed()) return {};
  return workbook;
}

}  // namespace himur::content
