// Reading the tables of a quiz spreadsheet: a table starts with a header row at the top of a
// sheet or after an empty row; the header says whether it holds questions or remarks and
// which column holds what. Every cell goes through the same conversion as a source line.
#include "sheets/spreadsheet_pack.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>

#include "content/content_folder.h"
#include "messages/message.h"
#include "plain/plain_text.h"
#include "rules/author_text.h"
#include "rules/pack_files.h"
#include "rules/source_rules.h"
#include "sheets/answer_choice.h"
#include "sheets/level_cell.h"
#include "sheets/sample_remarks.h"
#include "sheets/sheet_columns.h"
#include "sheets/sheet_limits.h"
#include "sheets/spreadsheet_file.h"

namespace himur::content {
namespace {

constexpr size_t kRemarkKinds = std::size(kRemarkFileNames);

enum class TableKind { kNone, kQuestions, kRemarks };

// Cells of a column without a header, passed over: how many, and the first of them.
struct PassedColumn {
  int firstRow = 0;
  int cells = 0;
};

// The columns one header row names: where each column stands (0: absent).
struct TableColumns {
  TableKind kind = TableKind::kNone;
  std::map<SheetColumn, int> at;
  std::vector<int> wrongAnswers;
  std::vector<int> known;                  // every column the header names
  std::vector<int> ignored;                // columns whose header is none of ours
  std::map<int, PassedColumn> headerless;  // cells under no header, by column
  int width = 0;  // in a CSV or TSV file, the cells the header's line writes, empty ones too
  // Other apps' numbered answers ("Answer 1".."Answer 4"), by number; the answer column then
  // names the right one of them.
  std::map<int, int> numbered;
  // Without an answer column, as in Socrative's template: the columns without a header right
  // after the numbered answers, one for each, whose cells mark the right ones.
  std::vector<int> marks;
  // A wrong-answer column headed as the tool's export heads it, which put a subject's extra
  // wrong answers on question rows before they were the question's own.
  bool headedAsExported = false;
  int questionKind = 0;         // the kind of each question, in other apps' templates
  int timeLimit = 0;            // the time to answer each question, in seconds
  int header = 0;               // the header's row
  std::vector<int> unplayable;  // rows of questions of kinds the game cannot play

  int operator[](SheetColumn column) const {
    const auto found = at.find(column);
    return found == at.end() ? 0 : found->second;
  }
};

const SheetCell* CellAt(const SheetRow& row, int column) {
  for (const auto& cell : row.cells) {
    if (cell.column == column) return &cell;
  }
  return nullptr;
}

bool Holds(const std::vector<int>& columns, int column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// How a header cell reads: one of our names, a column of another app's template, a near form
// taken for one of ours or refused, or a column of the teacher's own.
enum class HeaderCell { kNamed, kApp, kTaken, kRefused, kOwn };

HeaderCell ClassifyHeader(std::string_view text) {
  if (ColumnNamed(text)) return HeaderCell::kNamed;
  if (AppColumnNamed(text)) return HeaderCell::kApp;
  const auto variant = ColumnVariantNamed(text);
  if (!variant) return HeaderCell::kOwn;
  return variant->taken ? HeaderCell::kTaken : HeaderCell::kRefused;
}

// A header cell's text on one line, for messages: templates put their hints on lines of their
// own ("Answer 3\n(Optional)").
std::string HeaderText(const SheetCell& cell) {
  std::string text;
  for (const char c : Trim(cell.text)) {
    const bool space = c == '\r' || c == '\n' || c == ' ';
    if (space && (text.empty() || text.back() == ' ')) continue;
    text += space ? ' ' : c;
  }
  return text;
}

std::string_view CellText(const SheetRow& row, int column) {
  const SheetCell* cell = column > 0 ? CellAt(row, column) : nullptr;
  return cell == nullptr ? std::string_view() : Trim(cell->text);
}

// The subjects met so far, by their key: the question file when the sheet names one, else
// the title.
struct SubjectEntry {
  std::optional<size_t> index;  // in pack.subjects and pack.questionFiles; nullopt: left out
  std::string titleText;        // as typed
  int firstRow;
};

class PackBuilder {
 public:
  PackBuilder(const std::string& file, Diagnostics& diagnostics)
      : file_(file), diagnostics_(diagnostics) {
    pack_.indexPlace = {file, 0};
    for (size_t i = 0; i < kRemarkKinds; ++i) {
      remarks_[i] = {kRemarkFileNames[i], {file, 0}, {}};
    }
  }

  void ReadSheet(const Sheet& sheet) {
    sheet_ = &sheet;
    ownAnswersNoted_ = false;
    // One note per sheet for what the conversions did.
    texts_.emplace(CellPlace(file_, sheet.name, 0, 0), diagnostics_, PositionUnit::kRow);
    TableColumns table;
    int previousRow = 0;
    const SheetRow* header = FirstHeader(sheet);
    for (const auto& row : sheet.rows) {
      if (row.number < header->number) continue;
      const bool afterEmptyRow = row.number > previousRow + 1;
      previousRow = row.number;
      if (&row == header || (afterEmptyRow && IsHeader(row))) {
        FinishTable(table);
        table = ReadHeader(row);
        continue;
      }
      if (table.kind == TableKind::kNone) continue;
      if (row.number == table.header + 1 && DescribesColumns(row)) {
        diagnostics_.Note(At(row.number, 0), Message("the row under the header describes the "
                                                     "columns, so it is passed over"));
        continue;
      }
      if (!HoldsTableCells(row, table)) continue;
      if (table.kind == TableKind::kQuestions) ReadQuestionRow(row, table);
      if (table.kind == TableKind::kRemarks) ReadRemarkRow(row, table);
    }
    FinishTable(table);
    texts_.reset();
  }

  ContentPack Finish() {
    NameQuestionFiles();
    for (size_t i = 0; i < kRemarkKinds; ++i) {
      if (remarks_[i].messages.empty()) AddSampleRemarks(i);
      pack_.messageFiles.push_back(std::move(remarks_[i]));
    }
    return std::move(pack_);
  }

 private:
  Place At(int row, int column) const { return CellPlace(file_, sheet_->name, row, column); }

  // The subject of a file of one table (CSV, TSV) without a subject column: its name.
  std::string FileTopic() const {
    return std::string(Trim(std::filesystem::path(file_).stem().string()));
  }

  // A cell's text in game bytes, through the conversion every source text takes; empty after
  // an error. `what` is the English name of the kind of text.
  PackText Text(std::string_view utf8, const Place& place, const char* what) {
    return texts_->Text(utf8, place, place.line, Message(what));
  }

  static size_t CountHeaders(const SheetRow& row, std::initializer_list<HeaderCell> kinds) {
    return static_cast<size_t>(
        std::count_if(row.cells.begin(), row.cells.end(), [kinds](const SheetCell& cell) {
          return std::find(kinds.begin(), kinds.end(), ClassifyHeader(cell.text)) != kinds.end();
        }));
  }

  // A later header: every cell of the row names a column or a near form of one; columns of
  // the teacher's own beside at least two of ours.
  static bool IsHeader(const SheetRow& row) {
    using enum HeaderCell;
    const size_t ours = CountHeaders(row, {kNamed, kApp, kTaken, kRefused});
    return ours > 0 && (ours == row.cells.size() || CountHeaders(row, {kNamed}) >= 2);
  }

  // A header that names the question and its answers, in the right-answer column or in
  // numbered answers.
  static bool NamesQuestionAndAnswer(const SheetRow& row) {
    bool question = false;
    bool answer = false;
    for (const auto& cell : row.cells) {
      auto column = ColumnNamed(cell.text);
      if (!column) {
        const auto variant = ColumnVariantNamed(cell.text);
        if (variant && variant->taken) column = variant->column;
      }
      const auto app = AppColumnNamed(cell.text);
      question = question || column == SheetColumn::kQuestion;
      answer = answer || column == SheetColumn::kAnswer ||
               (app && app->column == AppColumn::kNumberedAnswer);
    }
    return question && answer;
  }

  // The header of the sheet's first table: its first row when that names a column; else, as
  // in other apps' templates that put a title and instructions above it, the first of the
  // rows up to kLastHeaderRow that names a question column and an answer column (a note
  // says that the rows above are passed over). Without one, the first row, whose error says
  // what a header holds.
  const SheetRow* FirstHeader(const Sheet& sheet) {
    using enum HeaderCell;
    const SheetRow& first = sheet.rows.front();
    if (CountHeaders(first, {kNamed, kApp, kTaken, kRefused}) > 0) return &first;
    for (const auto& row : sheet.rows) {
      if (row.number > kLastHeaderRow) break;
      if (!NamesQuestionAndAnswer(row)) continue;
      diagnostics_.Note(
          At(row.number, 0),
          Message("the header row is row {1}; the rows above it are passed over", row.number));
      return &row;
    }
    return &first;
  }

  // The row some templates put under the header, which says of each column what it holds
  // ("Text of the question (required)").
  static bool DescribesColumns(const SheetRow& row) {
    constexpr std::string_view kMarks[] = {"(required)", "(optional)", "(חובה)", "(רשות)"};
    return std::any_of(row.cells.begin(), row.cells.end(), [&kMarks](const SheetCell& cell) {
      const std::string text = LowerAscii(cell.text.str());
      return std::any_of(std::begin(kMarks), std::end(kMarks), [&text](std::string_view mark) {
        return text.find(mark) != std::string::npos;
      });
    });
  }

  // The columns of a new table. A near form of a name is taken with a note or refused with a
  // did-you-mean (then the table's rows are not read, so that one mistake is one error); a
  // header of the teacher's own is passed over with a note.
  TableColumns ReadHeader(const SheetRow& row) {
    using enum HeaderCell;
    TableColumns table;
    table.width = row.width;
    table.header = row.number;
    if (CountHeaders(row, {kNamed, kApp, kTaken, kRefused}) == 0) {
      diagnostics_.Error(At(row.number, 0),
                         Message("the first row must be a header row naming the columns: {1}",
                                 QuestionColumnNames()));
      return UnreadTable();
    }
    bool questions = false;
    bool remarks = false;
    bool valid = true;
    bool refused = false;
    for (const auto& cell : row.cells) {
      const auto app = AppColumnNamed(cell.text);
      if (app && app->column == AppColumn::kNumberedAnswer) {
        table.numbered.emplace(app->number, cell.column);
      }
    }
    for (const auto& cell : row.cells) {
      const auto column = HeaderColumn(cell, row.number, table);
      if (!column) {
        refused = refused || ClassifyHeader(cell.text) == kRefused;
        continue;
      }
      (IsRemarkColumn(*column) ? remarks : questions) = true;
      table.known.push_back(cell.column);
      if (*column == SheetColumn::kWrongAnswer) {
        table.wrongAnswers.push_back(cell.column);
        table.headedAsExported =
            table.headedAsExported || HeaderText(cell) == ColumnTitle(SheetColumn::kWrongAnswer);
      } else if (!table.at.emplace(*column, cell.column).second) {
        SecondColumn(cell, row.number, *column, table);
        valid = false;
      }
    }
    if (questions && remarks) {
      diagnostics_.Error(At(row.number, 0),
                         Message("the header row mixes columns of questions and of remarks; put "
                                 "the remarks in a table of their own (after an empty row or on a "
                                 "sheet of their own)"));
      valid = false;
    }
    if (refused || !valid)
      return remarks && !questions && !refused ? TableColumns() : UnreadTable();
    table.kind = questions ? TableKind::kQuestions : TableKind::kRemarks;
    if (questions && table[SheetColumn::kAnswer] == 0) FindMarkColumns(row, table);
    if (questions && !HasQuestionColumns(table, row.number)) return UnreadTable();
    if (!table.numbered.empty()) NumberedAnswersRead(row.number, table);
    lastSubject_.reset();
    haveLastSubject_ = false;
    levelSeen_ = false;
    return table;
  }

  // A table of questions whose header had an error: its rows are not read, so the subjects
  // they hold are unknown and the count of subjects is not judged.
  TableColumns UnreadTable() {
    pack_.indexComplete = false;
    return {};
  }

  // The column a header cell stands for, with the note or the error its form calls for.
  std::optional<SheetColumn> HeaderColumn(const SheetCell& cell, int row, TableColumns& table) {
    const Place place = At(row, cell.column);
    const std::string text = HeaderText(cell);
    if (const auto column = ColumnNamed(text)) return column;
    if (const auto app = AppColumnNamed(text)) return AppHeaderColumn(*app, cell, row, table);
    if (const auto variant = ColumnVariantNamed(text)) {
      if (variant->taken) {
        // Beside numbered answers, the answer column names the right one: said once, for them.
        if (variant->column != SheetColumn::kAnswer || table.numbered.empty()) {
          diagnostics_.Note(place, Message("\"{1}\" is read as the column \"{2}\"", text,
                                           ColumnTitleLike(variant->column, text)));
        }
        return variant->column;
      }
      diagnostics_.Error(place, Message("\"{1}\": did you mean \"{2}\"? The rows of this table "
                                        "are read once its header row names its columns",
                                        text, ColumnTitleLike(variant->column, text)));
      return std::nullopt;
    }
    table.ignored.push_back(cell.column);
    // A header that holds one of our names is most often meant for that column, whose cells
    // would be lost unread.
    if (const auto resembled = ColumnResembled(text)) {
      diagnostics_.Warning(place, Message("\"{1}\" is none of the game's names of a column, so "
                                          "its cells are passed over and lost; if it holds the "
                                          "column \"{2}\", head it \"{2}\"",
                                          text, ColumnTitleLike(*resembled, text)));
      return std::nullopt;
    }
    diagnostics_.Note(place, Message("\"{1}\" is not a column of the game's, so the column is "
                                     "passed over (a table of questions has the columns {2}; a "
                                     "table of remarks {3})",
                                     text, QuestionColumnNames(), RemarkColumnNames()));
    return std::nullopt;
  }

  // A column of another app's template: numbered answers and the kind of each question are
  // read; the time limit, image, explanation and number of each question are passed over,
  // with a note for each column.
  std::optional<SheetColumn> AppHeaderColumn(const AppColumnMatch& app, const SheetCell& cell,
                                             int row, TableColumns& table) {
    const Place place = At(row, cell.column);
    const std::string text = HeaderText(cell);
    switch (app.column) {
      case AppColumn::kNumberedAnswer:
        table.known.push_back(cell.column);
        return std::nullopt;
      case AppColumn::kQuestionKind:
        table.questionKind = cell.column;
        table.known.push_back(cell.column);
        return std::nullopt;
      case AppColumn::kTimeLimit:
        table.timeLimit = cell.column;
        diagnostics_.Note(place, Message("\"{1}\": the game gives every question the same time "
                                         "to answer, so the column is passed over",
                                         text));
        break;
      case AppColumn::kImage:
        diagnostics_.Note(place, Message("\"{1}\": the game shows no images, so the column is "
                                         "passed over",
                                         text));
        break;
      case AppColumn::kExplanation:
        diagnostics_.Note(place, Message("\"{1}\": the game shows no explanations, so the "
                                         "column is passed over",
                                         text));
        break;
      case AppColumn::kQuestionNumber:
        diagnostics_.Note(place, Message("\"{1}\" numbers the questions, so the column is "
                                         "passed over",
                                         text));
        break;
    }
    table.ignored.push_back(cell.column);
    return std::nullopt;
  }

  // The columns that mark the right answers in a table of numbered answers without an answer
  // column: as many as there are numbered answers, right after them, all without a header,
  // and some rows below marking answers in them.
  void FindMarkColumns(const SheetRow& header, TableColumns& table) const {
    if (table.numbered.empty()) return;
    const int first = table.numbered.rbegin()->second + 1;
    const int last = first + static_cast<int>(table.numbered.size()) - 1;
    const auto inMarks = [first, last](const SheetCell& cell) {
      return cell.column >= first && cell.column <= last;
    };
    if (std::any_of(header.cells.begin(), header.cells.end(), inMarks)) return;
    // The table's rows: those after the header up to the next empty row (the header is one of
    // the sheet's rows).
    bool marked = false;
    int previous = header.number;
    for (auto row = sheet_->rows.begin() + (&header - sheet_->rows.data()) + 1;
         !marked && row != sheet_->rows.end() && row->number == previous + 1; ++row) {
      marked = std::any_of(row->cells.begin(), row->cells.end(), inMarks);
      previous = row->number;
    }
    if (!marked) return;
    for (int column = first; column <= last; ++column) {
      table.marks.push_back(column);
      table.known.push_back(column);
    }
  }

  // One note for a table of numbered answers: how the game reads them.
  void NumberedAnswersRead(int row, const TableColumns& table) {
    if (!table.marks.empty()) {
      diagnostics_.Note(At(row, 0),
                        Message("columns {1} to {2} hold each question's answers and columns {3} "
                                "to {4} mark the right one: that one is the question's answer "
                                "and the others its wrong answers",
                                ColumnName(table.numbered.begin()->second),
                                ColumnName(table.numbered.rbegin()->second),
                                ColumnName(table.marks.front()), ColumnName(table.marks.back())));
      return;
    }
    diagnostics_.Note(
        At(row, 0),
        Message("columns {1} to {2} hold each question's answers and column {3} says which is "
                "right: that one is the question's answer and the others its wrong answers",
                ColumnName(table.numbered.begin()->second),
                ColumnName(table.numbered.rbegin()->second),
                ColumnName(table[SheetColumn::kAnswer])));
  }

  // A column named twice; two answer columns get the way to offer more answers.
  void SecondColumn(const SheetCell& cell, int row, SheetColumn column, const TableColumns& table) {
    const std::string text = HeaderText(cell);
    const std::string first = ColumnName(table[column]);
    if (column == SheetColumn::kAnswer) {
      diagnostics_.Error(At(row, cell.column),
                         Message("a second column \"{1}\" (the first is column {2}): a question "
                                 "has one right answer; head the column of the other answers "
                                 "\"{3}\", and they are drawn as wrong answers",
                                 text, first, ColumnTitleLike(SheetColumn::kWrongAnswer, text)));
      return;
    }
    diagnostics_.Error(At(row, cell.column),
                       Message("a second column \"{1}\" (the first is column {2})", text, first));
  }

  // In a CSV file whose cells are separated by a comma or a semicolon, a cell beyond the
  // header's line (which a spreadsheet program writes as wide as every other) is most often a
  // text cut at that sign, which moved the row's texts; under an empty header cell it is a
  // column of the teacher's own.
  bool CellsMayBeCut(int column, const TableColumns& table) const {
    return (sheet_->separator == ',' || sheet_->separator == ';') && column > table.width;
  }

  // True when the row holds a cell under one of the table's columns; a row whose only cells
  // lie in columns passed over is counted there and read no further.
  bool HoldsTableCells(const SheetRow& row, TableColumns& table) const {
    bool holds = false;
    for (const auto& cell : row.cells) {
      if (Holds(table.known, cell.column)) {
        holds = true;
      } else if (!Holds(table.ignored, cell.column)) {
        PassedColumn& passed = table.headerless[cell.column];
        if (passed.cells++ == 0) passed.firstRow = row.number;
      }
    }
    return holds;
  }

  // One message for each column without a header that held cells: a note where they were
  // passed over, an error where they may be texts cut apart (their rows were left out).
  void FinishTable(const TableColumns& table) {
    if (!table.unplayable.empty()) {
      diagnostics_.Note(At(table.header, 0),
                        Message("questions of kinds the game cannot play (true or false, "
                                "several right answers, open answers, polls) are left out: {1}, "
                                "the first on row {2}",
                                table.unplayable.size(), table.unplayable.front()));
    }
    for (const auto& [column, passed] : table.headerless) {
      const Place place = At(passed.firstRow, column);
      if (table.kind != TableKind::kNone && CellsMayBeCut(column, table)) {
        diagnostics_.Error(
            place, Message("this cell lies outside the table: its header row names no column "
                           "{1}; a text that holds a \"{2}\" is cut there unless it is in double "
                           "quotes, and a column of your own is passed over once it has a header "
                           "({3} cells in this column; their rows are left out)",
                           ColumnName(column), std::string(1, sheet_->separator), passed.cells));
      } else if (table.kind != TableKind::kNone) {
        diagnostics_.Note(place, Message("column {1} has no header, so it is passed over ({2} "
                                         "cells)",
                                         ColumnName(column), passed.cells));
      }
    }
  }

  bool HasQuestionColumns(const TableColumns& table, int row) {
    bool complete = true;
    for (const SheetColumn needed : {SheetColumn::kQuestion, SheetColumn::kAnswer}) {
      if (table[needed] != 0 || (needed == SheetColumn::kAnswer && !table.marks.empty())) {
        continue;
      }
      if (needed == SheetColumn::kAnswer && !table.numbered.empty()) {
        diagnostics_.Error(At(row, 0),
                           Message("the header row has no column \"{1}\" to say which of the "
                                   "answers in columns {2} to {3} is right (its number)",
                                   ColumnTitle(needed), ColumnName(table.numbered.begin()->second),
                                   ColumnName(table.numbered.rbegin()->second)));
      } else {
        diagnostics_.Error(At(row, 0),
                           Message("the header row has no column \"{1}\"", ColumnTitle(needed)));
      }
      complete = false;
    }
    if (complete && table[SheetColumn::kSubject] == 0 && sheet_->name.empty()) {
      diagnostics_.Note(At(row, 0), Message("the header row has no column \"{1}\": the questions "
                                            "are one subject, named \"{2}\" after the file",
                                            ColumnTitle(SheetColumn::kSubject), FileTopic()));
    }
    return complete;
  }

  // Cells broken over lines are errors, and so are cells outside the table where they may
  // be texts cut apart (reported once for their column when the table ends).
  bool CheckCells(const SheetRow& row, const TableColumns& table) {
    bool fine = true;
    for (const auto& cell : row.cells) {
      const Place place = At(row.number, cell.column);
      if (!Holds(table.known, cell.column)) {
        fine = fine && (Holds(table.ignored, cell.column) || !CellsMayBeCut(cell.column, table));
      } else if (cell.text.str().find_first_of("\r\n") != std::string::npos) {
        LineBreakInCell(place, cell.column == table[SheetColumn::kAnswer]);
        fine = false;
      }
    }
    return fine;
  }

  // An answer on two lines is most often two answers for one question.
  void LineBreakInCell(const Place& place, bool answer) {
    if (answer) {
      diagnostics_.Error(place, Message("two answers in one cell? A question has one right "
                                        "answer, on one line; put the other answers in a column "
                                        "\"{1}\", one a cell, and they are drawn as wrong answers",
                                        ColumnTitle(SheetColumn::kWrongAnswer)));
      return;
    }
    diagnostics_.Error(place, Message("a line break inside the cell; the game shows every "
                                      "text on one line, so write it on one line"));
  }

  // A cell holding one answer of a row.
  struct AnswerCell {
    int column;
    std::string_view text;
  };

  // The answers of a question row: the right one, and the wrong ones written beside it.
  struct RowAnswers {
    enum Outcome { kRead, kLeftOut, kFailed };
    Outcome outcome = kRead;
    AnswerCell right;
    std::vector<AnswerCell> wrong;
  };

  RowAnswers AnswersOf(const SheetRow& row, TableColumns& table, bool question) {
    if (!table.numbered.empty()) return NumberedAnswersOf(row, table, question);
    RowAnswers answers;
    const int answerColumn = table[SheetColumn::kAnswer];
    answers.right = {answerColumn, CellText(row, answerColumn)};
    for (const int column : table.wrongAnswers)
      answers.wrong.push_back({column, CellText(row, column)});
    return answers;
  }

  // The answers of a row of numbered answers: the one the answer column names is right, the
  // others are wrong. A question of a kind the game cannot play is left out, to be counted
  // in one note; an answer column that names no answer is an error. A row without a question
  // holds only wrong answers.
  RowAnswers NumberedAnswersOf(const SheetRow& row, TableColumns& table, bool question) {
    RowAnswers answers;
    std::vector<std::string_view> texts;
    for (const auto& [number, column] : table.numbered) texts.push_back(CellText(row, column));
    std::vector<std::string_view> marks;
    for (const int column : table.marks) marks.push_back(CellText(row, column));
    const auto marked = std::find_if(marks.begin(), marks.end(),
                                     [](std::string_view mark) { return !mark.empty(); });
    const int choiceColumn = table.marks.empty() ? table[SheetColumn::kAnswer]
                             : marked == marks.end()
                                 ? table.marks.front()
                                 : table.marks[static_cast<size_t>(marked - marks.begin())];
    const std::string_view choiceText = CellText(row, choiceColumn);
    const AnswerChoice choice =
        table.marks.empty() ? ChosenAnswer(choiceText, texts) : MarkedAnswer(marks, texts);
    // A row of a template that holds only its default right answer or kind, no text.
    const bool noAnswer =
        std::all_of(texts.begin(), texts.end(), [](std::string_view text) { return text.empty(); });
    if (!question && noAnswer) {
      answers.outcome = RowAnswers::kLeftOut;
      return answers;
    }
    if (!question && choice.kind == AnswerChoice::kNone) {
      answers.right = {choiceColumn, {}};
      for (const auto& [number, column] : table.numbered) {
        answers.wrong.push_back({column, CellText(row, column)});
      }
      return answers;
    }
    if (IsUnplayableKind(CellText(row, table.questionKind)) || IsTrueOrFalse(texts) ||
        choice.kind == AnswerChoice::kNone || choice.kind == AnswerChoice::kSeveral) {
      table.unplayable.push_back(row.number);
      answers.outcome = RowAnswers::kLeftOut;
      return answers;
    }
    const auto chosen = std::next(table.numbered.begin(), static_cast<long>(choice.index));
    if (choice.kind == AnswerChoice::kUnknown || texts[choice.index].empty()) {
      diagnostics_.Error(
          At(row.number, choiceColumn),
          choice.kind == AnswerChoice::kUnknown
              ? Message("\"{1}\" names none of the answers in columns {2} to {3}: write the "
                        "number of the right one",
                        choiceText, ColumnName(table.numbered.begin()->second),
                        ColumnName(table.numbered.rbegin()->second))
              : Message("the right answer is answer {1}, but its cell (column {2}) is empty",
                        chosen->first, ColumnName(chosen->second)));
      answers.outcome = RowAnswers::kFailed;
      return answers;
    }
    answers.right = {chosen->second, texts[choice.index]};
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i != choice.index) {
        answers.wrong.push_back(
            {std::next(table.numbered.begin(), static_cast<long>(i))->second, texts[i]});
      }
    }
    return answers;
  }

  // The largest time to answer a question that the sheet's time column holds, in seconds.
  void NoteTimeLimit(const SheetRow& row, const TableColumns& table) {
    const std::string_view text = CellText(row, table.timeLimit);
    int seconds = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (problem == std::errc() && end == text.data() + text.size() && seconds > 0) {
      pack_.largestTimeLimit = std::max(pack_.largestTimeLimit, seconds);
    }
  }

  void ReadQuestionRow(const SheetRow& row, TableColumns& table) {
    const bool cellsFine = CheckCells(row, table);
    const int levelColumn = table[SheetColumn::kLevel];
    const int questionColumn = table[SheetColumn::kQuestion];
    const std::string_view levelText = CellText(row, levelColumn);
    const std::string_view questionText = CellText(row, questionColumn);
    if (table.timeLimit != 0) NoteTimeLimit(row, table);
    const RowAnswers answers = AnswersOf(row, table, !questionText.empty() || !levelText.empty());
    if (answers.outcome == RowAnswers::kLeftOut) return;
    const int answerColumn = answers.right.column;
    const std::string_view answerText = answers.right.text;
    const bool levelAbove = levelSeen_;
    levelSeen_ = levelSeen_ || !levelText.empty();
    const auto subject = cellsFine || CellText(row, table[SheetColumn::kSubject]).find('\n') ==
                                          std::string_view::npos
                             ? SubjectOf(row, table)
                             : std::nullopt;
    if (!subject) return;
    PackQuestionFile& questions = pack_.questionFiles[*subject];
    // A record left out after an error is remembered, so that the limits it might have met
    // are not reported as well: one mistake, one error.
    const auto drop = [&](std::optional<int16_t> level) { questions.dropped.push_back(level); };
    if (!cellsFine || answers.outcome == RowAnswers::kFailed) {
      return drop(ParseLevelCell(levelText));
    }
    const bool onlyWrongAnswers = levelText.empty() && questionText.empty() && answerText.empty();
    PackQuestion* asked = nullptr;  // the row's question, once it is kept
    const bool unleveled = levelText.empty() && !onlyWrongAnswers;
    if (unleveled) NoLevel(At(row.number, levelColumn), levelAbove);
    if (!onlyWrongAnswers) {
      const auto level = unleveled ? std::optional<int16_t>(1) : ParseLevelCell(levelText);
      if (!level) {
        diagnostics_.Error(At(row.number, levelColumn),
                           Message("level {1} is neither a whole number in -32768..32767 nor one "
                                   "of the words {2}",
                                   levelText, LevelWords()));
      }
      PackText question =
          Text(questionText, At(row.number, questionColumn), MessageKey("question"));
      PackText answer = Text(answerText, At(row.number, answerColumn), MessageKey("answer"));
      if (level && !question.bytes.empty() && !answer.bytes.empty()) {
        questions.questions.push_back({*level, std::move(question), std::move(answer)});
        asked = &questions.questions.back();
      } else {
        drop(unleveled ? std::nullopt : level);
        return;  // its wrong answers are its own: they go with it, without errors of their own
      }
    }
    bool anyWrongAnswer = false;
    for (const auto& [column, text] : answers.wrong) {
      if (text.empty()) continue;
      anyWrongAnswer = true;
      PackText answer = Text(text, At(row.number, column), MessageKey("wrong answer"));
      if (asked != nullptr) {
        AddOwnAnswer(*asked, std::move(answer), table.headedAsExported);
      } else if (!answer.bytes.empty()) {
        questions.questions.push_back(
            {kExtraAnswerLevel, PackText{{}, answer.place}, std::move(answer)});
      } else {
        drop(kExtraAnswerLevel);
      }
    }
    if (onlyWrongAnswers && !anyWrongAnswer) {
      diagnostics_.Error(At(row.number, 0),
                         Message("the row names a subject but holds no question"));
    }
    if (unleveled && asked != nullptr) AskAtEveryLevel(questions);
  }

  // A question without a level is written once for each level the game asks, in a row, so
  // that it is asked at every odds.
  static void AskAtEveryLevel(PackQuestionFile& questions) {
    const PackQuestion question = std::move(questions.questions.back());
    questions.questions.pop_back();
    for (int16_t level = 1; level <= kHighestAskedLevel; ++level) {
      questions.questions.push_back(question);
      questions.questions.back().level = level;
    }
  }

  // One note for the whole file, where the first question without a level is met. In a CSV
  // or TSV file below a row with a level, the empty cell is most often a level merged over
  // several rows, whose value such a file keeps in its first row alone: a warning at the cell,
  // since the question would be asked at every odds without the teacher meaning it.
  void NoLevel(const Place& place, bool levelAbove) {
    if (sheet_->separator != 0 && levelAbove) {
      diagnostics_.Warning(place, LostMergedLevel());
      return;
    }
    if (levelNoted_) return;
    levelNoted_ = true;
    diagnostics_.Note(place.column == 0 ? Place{place.file, 0, true, place.sheet, 0} : place,
                      Message("a question without a level is asked at every odds, 1:1 to 1:3, "
                              "so that the odds pay for luck, not for difficulty; give "
                              "questions the levels 1, 2 and 3 to make the odds pay for harder "
                              "questions"));
  }

  // A wrong answer on a question's row is that question's own; one the game would show twice
  // is an error at its cell. The first of them on a sheet whose wrong-answer column is headed
  // as the export heads it gets a note for sheets written by an earlier export, which put the
  // subject's extra wrong answers there.
  void AddOwnAnswer(PackQuestion& question, PackText answer, bool mayBeExported) {
    if (answer.bytes.empty()) return;
    if (answer.bytes == question.answer.bytes) {
      diagnostics_.Error(answer.place, Message("the wrong answer is the question's right answer "
                                               "(column {1}); the game would show it twice",
                                               ColumnName(question.answer.place.column)));
      return;
    }
    for (const PackText& other : question.ownAnswers) {
      if (other.bytes != answer.bytes) continue;
      diagnostics_.Error(answer.place, Message("the same wrong answer as column {1}; the game "
                                               "would show it twice",
                                               ColumnName(other.place.column)));
      return;
    }
    if (mayBeExported && !ownAnswersNoted_) {
      ownAnswersNoted_ = true;
      diagnostics_.Note(answer.place,
                        Message("wrong answers on a question's row are that question's own: the "
                                "game shows them with it, and not with other questions. A sheet "
                                "written by an earlier export put the subject's extra wrong "
                                "answers there; move such answers to a row without a question "
                                "to keep them for every question of the subject"));
    }
    question.ownAnswers.push_back(std::move(answer));
  }

  static Message LostMergedLevel() {
    return Message(
        "empty level: a CSV or TSV file keeps a merged cell's value in its first row alone, so "
        "a level merged over several rows is lost below it, and this question is asked at every "
        "odds; write the level in every row (unmerge the cells and fill them in) and save the "
        "file again");
  }

  // The subject of a question row: its own cell, else the row above's; created when new.
  // Nullopt when there is none, or when it was left out after an error in its title.
  std::optional<size_t> SubjectOf(const SheetRow& row, const TableColumns& table) {
    const int subjectColumn = table[SheetColumn::kSubject];
    const int fileColumn = table[SheetColumn::kFile];
    std::string title(subjectColumn != 0     ? CellText(row, subjectColumn)
                      : sheet_->name.empty() ? FileTopic()
                                             : Trim(sheet_->name));
    std::string fileName(CellText(row, fileColumn));
    if (title.empty() && fileName.empty()) {
      if (!haveLastSubject_) {
        diagnostics_.Error(At(row.number, subjectColumn), Message("no subject for this row"));
      }
      return lastSubject_;
    }
    if (!fileName.empty() && !fileName.ends_with(kDatExtension)) fileName += kDatExtension;
    const std::string key = fileName.empty() ? "title:" + title : "file:" + fileName;
    haveLastSubject_ = true;
    const auto found = subjects_.find(key);
    if (found != subjects_.end()) {
      if (!title.empty() && title != found->second.titleText) {
        diagnostics_.Error(At(row.number, subjectColumn),
                           Message("the subject of {1} is \"{2}\" on row {3}", fileName,
                                   found->second.titleText, found->second.firstRow));
      }
      return lastSubject_ = found->second.index;
    }
    if (title.empty()) {
      diagnostics_.Error(At(row.number, subjectColumn), Message("no subject for this row"));
      haveLastSubject_ = false;
      return lastSubject_ = std::nullopt;
    }
    return lastSubject_ = AddSubject(key, title, fileName, row.number, subjectColumn, fileColumn);
  }

  std::optional<size_t> AddSubject(const std::string& key, const std::string& title,
                                   const std::string& fileName, int row, int subjectColumn,
                                   int fileColumn) {
    const Place place = At(row, subjectColumn);
    PackText text = Text(title, place, MessageKey("title"));
    if (text.bytes.empty()) {
      // Its rows are left out without more errors; the titles it might have added are not
      // counted against it.
      ++pack_.droppedSubjects;
      subjects_[key] = {std::nullopt, title, row};
      return std::nullopt;
    }
    PackSubject subject;
    subject.title = std::move(text);
    if (!fileName.empty() && IsUsableFileName(fileName, At(row, fileColumn))) {
      subject.fileName = {fileName, At(row, fileColumn)};
    }
    const size_t index = pack_.subjects.size();
    pack_.subjects.push_back(std::move(subject));
    pack_.questionFiles.push_back({{}, place, {}});
    subjects_[key] = {index, title, row};
    return index;
  }

  bool IsUsableFileName(const std::string& name, const Place& place) {
    const std::string_view stem = DatFileStem(name);
    if (!IsSubjectName(stem)) {
      diagnostics_.Error(place, Message("a question file's name must be lower-case ASCII letters, "
                                        "digits, '_' or '-', followed by .dat"));
    } else if (IsReservedName(stem)) {
      diagnostics_.Error(place, Message("\"{1}\" is the name of another content file", name));
    } else if (name.size() > kContentNameBytes) {
      diagnostics_.Error(place, Message("the name is too long: the game uses only the first {1} "
                                        "characters",
                                        kContentNameBytes));
    } else {
      return true;
    }
    return false;
  }

  void ReadRemarkRow(const SheetRow& row, const TableColumns& table) {
    if (!CheckCells(row, table)) return;
    for (size_t i = 0; i < kRemarkKinds; ++i) {
      const int column = table[kRemarkColumns[i]];
      const std::string_view text = CellText(row, column);
      if (text.empty()) continue;
      PackText remark = Text(text, At(row.number, column), MessageKey("remark"));
      if (!remark.bytes.empty()) remarks_[i].messages.push_back(std::move(remark));
    }
  }

  // Subjects without a file of their own get "subjectN.dat" by their place in the index,
  // or the next free number when a named file holds that name.
  void NameQuestionFiles() {
    std::vector<std::string> taken;
    for (const auto& subject : pack_.subjects) taken.push_back(subject.fileName.bytes);
    size_t next = 1;
    for (size_t i = 0; i < pack_.subjects.size(); ++i) {
      PackSubject& subject = pack_.subjects[i];
      if (subject.fileName.bytes.empty()) {
        next = std::max(next, i + 1);
        while (std::find(taken.begin(), taken.end(), GeneratedFileName(next)) != taken.end()) {
          ++next;
        }
        subject.fileName = {GeneratedFileName(next++), subject.title.place};
      }
      pack_.questionFiles[i].name = subject.fileName.bytes;
    }
  }

  void AddSampleRemarks(size_t kind) {
    const SampleRemarks sample = SampleRemarksFor(kRemarkFileNames[kind]);
    const std::string file(sample.file);
    AuthorTexts texts(file, diagnostics_);
    for (const auto& line : SplitSourceLines(sample.source)) {
      PackText text = texts.Text(line.text, {file, line.number}, line.number, Message("remark"));
      if (!text.bytes.empty()) remarks_[kind].messages.push_back(std::move(text));
    }
    diagnostics_.Note({file_, 0},
                      Message("no remarks in a column \"{1}\": {2} gets the sample "
                              "pack's remarks ({3})",
                              ColumnTitle(kRemarkColumns[kind]), kRemarkFileNames[kind], file));
  }

  std::string file_;
  Diagnostics& diagnostics_;
  const Sheet* sheet_ = nullptr;
  std::optional<AuthorTexts> texts_;
  ContentPack pack_;
  std::map<std::string, SubjectEntry> subjects_;
  bool haveLastSubject_ = false;  // a row above named a subject (kept or left out)
  bool ownAnswersNoted_ = false;  // the sheet's note on wrong answers beside a question
  bool levelNoted_ = false;       // the file's note on questions without a level
  bool levelSeen_ = false;        // a row above in the table has a level
  std::optional<size_t> lastSubject_;
  std::array<PackMessageFile, kRemarkKinds> remarks_;
};

}  // namespace

ContentPack WorkbookPack(const Workbook& workbook, const std::string& file,
                         Diagnostics& diagnostics) {
  PackBuilder builder(file, diagnostics);
  for (const auto& sheet : workbook.sheets) {
    // The template's explanation is for the teacher, not for the game.
    if (!sheet.rows.empty() && !IsExplanationSheet(sheet.name)) builder.ReadSheet(sheet);
  }
  return builder.Finish();
}

ContentPack ReadSpreadsheetPack(const std::filesystem::path& path, Diagnostics& diagnostics) {
  const ErrorWatch read(diagnostics);
  const Workbook workbook = ReadSpreadsheet(path, diagnostics);
  // A file that cannot be read gives no sheet; one read with errors (a quote never closed)
  // gives the rows it holds, whose problems are reported too.
  if (read.Failed() && workbook.sheets.empty()) return UnreadPack();
  return WorkbookPack(workbook, path.string(), diagnostics);
}

}  // namespace himur::content
