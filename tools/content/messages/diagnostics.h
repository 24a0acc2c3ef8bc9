// The errors, warnings and notes of one run of the authoring tool, each naming a file and a
// line, printed in the "file:line: error: text" form that editors can jump to, in the language
// of the run. Every function of the tool's libraries that meets a problem reports it here, at
// the place it names.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "messages/language.h"
#include "messages/message.h"

namespace himur::content {

// Where a text or a record stands: a file as the user named it, and a line (0: the whole file).
// In a spreadsheet, `line` is the row as the spreadsheet numbers it, with the sheet (empty in
// a CSV file) and the column (1 is A; 0: the whole row).
struct Place {
  std::string file;
  int line = 0;
  bool inSpreadsheet = false;
  std::string sheet = {};
  int column = 0;
};

// A cell, a row (column 0) or a sheet (row 0) of a spreadsheet file.
Place CellPlace(const std::string& file, const std::string& sheet, int row, int column);

// "A" for column 1, "Z" for 26, "AA" for 27: a column as spreadsheets name it.
std::string ColumnName(int column);

// "quiz.xlsx: sheet "X", row 14, column C" or "source.txt:12": a place as messages name it.
Message PlaceName(const Place& place);

// A note tells what the tool did on its own (a conversion, remarks it supplied); it never
// fails a run, not even under --strict.
enum class Severity { kError, kWarning, kNote };

struct Diagnostic {
  Severity severity;
  Place place;
  std::string message;  // in the language of the run
};

// The most messages of one severity kept and printed for one file; the others are counted in
// one line, "... and 1234 more errors in this file", so that a file with a flood of mistakes
// prints a screenful.
inline constexpr size_t kShownPerFile = 20;
// The most messages kept and printed for a whole run, however many files it reads; those left
// out are counted in one closing line that names the files with most of them.
inline constexpr size_t kShownInAll = 200;
// The files that line names.
inline constexpr size_t kFilesNamedLeftOut = 5;

class Diagnostics {
 public:
  // Every message is worded in `language` and `wording` as it is reported.
  explicit Diagnostics(Language language = Language::kEnglish,
                       Wording wording = Wording::kCommandLine)
      : language_(language), wording_(wording) {}

  void Error(const Place& place, const Message& message);
  void Warning(const Place& place, const Message& message);
  void Note(const Place& place, const Message& message);
  void Add(Severity severity, const Place& place, const Message& message);

  // The language of the run, for a step that words a message or a page of its own.
  Language MessageLanguage() const { return language_; }
  Wording MessageWording() const { return wording_; }

  // Every error and warning reported, those past kShownPerFile included.
  size_t ErrorCount() const { return counts_[0]; }
  size_t WarningCount() const { return counts_[1]; }
  // The messages kept: at most kShownPerFile of each severity for each file, and at most
  // kShownInAll in all.
  const std::vector<Diagnostic>& All() const { return all_; }
  // The messages kept by file and line, so that an author can work down each file (equal
  // places keep the order in which they were met); after each file's, for each severity of
  // which more than kShownPerFile were met, one message of the file that counts them; last,
  // when kShownInAll were reached, one message without a file that counts all those left out
  // and names the files with most.
  std::vector<Diagnostic> Sorted() const;
  // One message as it is printed, in the language of the run: "FILE:LINE: error: TEXT",
  // every byte of the place and the text that is not printable as \xNN.
  std::string MessageLine(const Diagnostic& diagnostic) const;

  // Every message of Sorted(), one a line as MessageLine() words it.
  void PrintMessages(std::ostream& out) const;
  // The messages, then a count line when there was an error or a warning.
  void Print(std::ostream& out) const;

 private:
  void AppendLeftOutInAll(std::vector<Diagnostic>& messages) const;

  Language language_;
  Wording wording_;
  std::vector<Diagnostic> all_;
  size_t counts_[3] = {};  // by Severity
  // Messages met and kept for each file, by Severity.
  struct FileCounts {
    std::array<size_t, 3> met = {};
    std::array<size_t, 3> kept = {};
  };
  std::map<std::string, FileCounts> perFile_;
};

// Tells whether errors were reported since it was made: how the caller of a step that reports
// its problems learns that the step failed.
class ErrorWatch {
 public:
  explicit ErrorWatch(const Diagnostics& diagnostics)
      : diagnostics_(diagnostics), before_(diagnostics.ErrorCount()) {}
  bool Failed() const { return diagnostics_.ErrorCount() > before_; }

 private:
  const Diagnostics& diagnostics_;
  size_t before_;
};

}  // namespace himur::content
