// Reading and writing one table of separated values, cell by cell, with the row numbers a
// spreadsheet program shows for it (one row a record, whatever its quoted cells hold).
#include "sheets/csv_table.h"

#include <algorithm>

#include "messages/message.h"
#include "sheets/workbook_builder.h"

namespace himur::content {
namespace {

// The mark of a text cell, as spreadsheet programs document it for text typed as it is.
constexpr char kTextMark = '\'';

// The separator of the first record: the most frequent of ',', ';' and tab outside quotes.
char FindSeparator(std::string_view text) {
  constexpr char kCandidates[] = {',', ';', '\t'};
  int counts[3] = {};
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    for (int i = 0; i < 3; ++i) counts[i] += !quoted && c == kCandidates[i];
  }
  const int* most = std::max_element(std::begin(counts), std::end(counts));
  return *most == 0 ? ',' : kCandidates[most - counts];
}

// A text that starts with text marks in front of one a spreadsheet would evaluate: written
// with one mark more, read with one mark fewer, so that every text reads back as it was.
bool MarkedAsText(std::string_view text) {
  const size_t marks = std::min(text.find_first_not_of(kTextMark), text.size());
  return ReadsAsFormula(text.substr(marks));
}

class CsvParser {
 public:
  CsvParser(std::string_view text, char separator, const std::string& file,
            Diagnostics& diagnostics)
      : text_(text),
        separator_(separator),
        file_(file),
        diagnostics_(diagnostics),
        workbook_(file, diagnostics) {}

  Workbook Parse() {
    workbook_.StartSheet("");
    while (at_ < text_.size() && !workbook_.Stopped()) {
      workbook_.StartRow(++rowNumber_);
      if (!ReadRecord()) break;  // the record is left out
      workbook_.EndRow();
    }
    Workbook workbook = workbook_.Take();
    for (Sheet& sheet : workbook.sheets) sheet.separator = separator_;
    return workbook;
  }

 private:
  // Reads cells up to the end of the record; false after an unclosed quote or a broken limit.
  bool ReadRecord() {
    for (int64_t column = 1;; ++column) {
      cell_.Clear();
      if (!ReadCell(column)) return false;
      if (cell_.TooLong()) {
        workbook_.TooLongCell(column);
        return false;
      }
      std::string text = cell_.Take();
      if (text.size() > 1 && text.front() == kTextMark && MarkedAsText(text)) text.erase(0, 1);
      workbook_.AddCell(column, std::move(text));
      if (workbook_.Stopped()) return false;
      if (at_ < text_.size() && text_[at_] == separator_) {
        ++at_;
        continue;
      }
      workbook_.RowWidth(column);
      if (at_ >= text_.size()) return true;
      if (text_[at_++] == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
      return true;
    }
  }

  bool ReadCell(int64_t column) {
    if (at_ < text_.size() && text_[at_] == '"') return ReadQuotedCell(column);
    TakeUnquoted();
    return true;
  }

  // The cell's text up to the end of the cell.
  void TakeUnquoted() {
    const size_t end = std::min(text_.find_first_of(ends_, at_), text_.size());
    cell_.Append(text_.substr(at_, end - at_));
    at_ = end;
  }

  // "..." with "" for a quote; text after the closing quote is kept, as spreadsheets do.
  bool ReadQuotedCell(int64_t column) {
    ++at_;
    for (;;) {
      const size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos) {
        diagnostics_.Error(CellPlace(file_, "", rowNumber_, static_cast<int>(column)),
                           Message("a quoted cell (starting with \") is never closed"));
        return false;
      }
      cell_.Append(text_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (at_ >= text_.size() || text_[at_] != '"') break;
      cell_.Append("\"");
      ++at_;
    }
    TakeUnquoted();
    return true;
  }

  std::string_view text_;
  char separator_;
  const std::string& file_;
  Diagnostics& diagnostics_;
  WorkbookBuilder workbook_;
  GrowingText cell_;
  const std::string ends_ = std::string{separator_, '\n', '\r'};
  size_t at_ = 0;
  int rowNumber_ = 0;
};

std::string QuotedIfNeeded(const std::string& text, char separator) {
  const bool needs =
      text.find_first_of(std::string{'"', '\r', '\n', separator}) != std::string::npos ||
      text.front() == ' ' || text.back() == ' ';
  if (!needs) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

bool IsNumber(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  if (text.back() == '%') text.remove_suffix(1);
  return text.find_first_not_of("0123456789.,") == std::string_view::npos;
}

}  // namespace

bool ReadsAsFormula(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '=' || text.front() == '+' || text.front() == '@') return true;
  return text.front() == '-' && !IsNumber(text.substr(1));
}

Workbook ParseCsv(std::string_view utf8, char separator, const std::string& file,
                  Diagnostics& diagnostics) {
  if (separator == 0) separator = FindSeparator(utf8);
  return CsvParser(utf8, separator, file, diagnostics).Parse();
}

std::string FormatCsv(const Sheet& sheet, char separator) {
  std::string text;
  int rowNumber = 0;
  for (const auto& row : sheet.rows) {
    for (; rowNumber + 1 < row.number; ++rowNumber) text += "\r\n";
    int column = 1;
    for (const auto& cell : row.cells) {
      for (; column < cell.column; ++column) text += separator;
      const std::string& typed = cell.text;
      text += QuotedIfNeeded(MarkedAsText(typed) ? kTextMark + typed : typed, separator);
    }
    text += "\r\n";
    rowNumber = row.number;
  }
  return text;
}

}  // namespace himur::content
