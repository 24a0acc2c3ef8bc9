// Reading and writing one table of separated values, cell by cell, with the row numbers a
// spreadsheet program shows for it (one row a record, whatever its quoted cells hold).
#include "sheets/csv_table.h"

#include <algorithm>

#include "messages/message.h"

namespace himur::content {
namespace {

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

class CsvParser {
 public:
  CsvParser(std::string_view text, char separator, const std::string& file,
            Diagnostics& diagnostics)
      : text_(text), separator_(separator), file_(file), diagnostics_(diagnostics) {}

  Sheet Parse() {
    Sheet sheet;
    while (at_ < text_.size()) {
      SheetRow row{++rowNumber_, {}};
      if (!ReadRecord(row)) break;
      if (!row.cells.empty()) sheet.rows.push_back(std::move(row));
    }
    return sheet;
  }

 private:
  // Reads cells up to the end of the record; false after an unclosed quote.
  bool ReadRecord(SheetRow& row) {
    for (int column = 1;; ++column) {
      std::string cell;
      if (!ReadCell(cell, column)) return false;
      if (!cell.empty()) row.cells.push_back({column, std::move(cell)});
      if (at_ >= text_.size()) return true;
      const char end = text_[at_++];
      if (end == separator_) continue;
      if (end == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
      return true;
    }
  }

  bool ReadCell(std::string& cell, int column) {
    if (at_ < text_.size() && text_[at_] == '"') return ReadQuotedCell(cell, column);
    while (at_ < text_.size() && !IsCellEnd(text_[at_])) cell += text_[at_++];
    return true;
  }

  // "..." with "" for a quote; text after the closing quote is kept, as spreadsheets do.
  bool ReadQuotedCell(std::string& cell, int column) {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        diagnostics_.Error(CellPlace(file_, "", rowNumber_, column),
                           Message("a quoted cell (starting with \") is never closed"));
        return false;
      }
      const char c = text_[at_++];
      if (c != '"') {
        cell += c;
      } else if (at_ < text_.size() && text_[at_] == '"') {
        cell += '"';
        ++at_;
      } else {
        break;
      }
    }
    while (at_ < text_.size() && !IsCellEnd(text_[at_])) cell += text_[at_++];
    return true;
  }

  bool IsCellEnd(char c) const { return c == separator_ || c == '\n' || c == '\r'; }

  std::string_view text_;
  char separator_;
  const std::string& file_;
  Diagnostics& diagnostics_;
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

}  // namespace

Sheet ParseCsv(std::string_view utf8, char separator, const std::string& file,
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
      text += QuotedIfNeeded(cell.text, separator);
    }
    text += "\r\n";
    rowNumber = row.number;
  }
  return text;
}

}  // namespace himur::content
