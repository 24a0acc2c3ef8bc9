// A workbook put together cell by cell by a reader (CSV, ODS, XLSX) within kSheetLimits:
// the first limit a file breaks is one error that names it, the reader stops, and the file
// gives no workbook. Row and column counters saturate, so that no count can overflow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages/diagnostics.h"
#include "sheets/workbook.h"

namespace himur::content {

// `a` + `b` for counts of rows or columns (both at least 0), stopping at INT64_MAX.
int64_t SaturatedSum(int64_t a, int64_t b);

// A repeat count or a row number as a file writes it: the whole number at the start of
// `text`, at most INT64_MAX; `fallback` when there is none.
int64_t CountIn(std::string_view text, int64_t fallback);

// A cell's text as it is read, piece by piece, never longer than a cell may be.
class GrowingText {
 public:
  // False, appending nothing, once the text would pass kSheetLimits.cellBytes.
  bool Append(std::string_view piece);
  bool Append(int64_t count, char c);
  bool TooLong() const { return tooLong_; }
  const std::string& Text() const { return text_; }
  std::string Take();
  void Clear();

 private:
  std::string text_;
  bool tooLong_ = false;
};

class WorkbookBuilder {
 public:
  WorkbookBuilder(std::string file, Diagnostics& diagnostics);

  // True once a limit was broken: the reader reads no further.
  bool Stopped() const { return stopped_; }
  // Reports why the reading stops, at `place`; only the first reason is reported.
  void Stop(const Place& place, const Message& message);

  void StartSheet(std::string name);
  // Starts row `number` (1 is the first) of the current sheet.
  void StartRow(int64_t number);
  // Adds a cell with text to the current row at `column` (1 is A), standing for `repeat`
  // cells in a row that show the same text.
  void AddCell(int64_t column, CellText text, bool number = false, int64_t repeat = 1);
  // A cell whose text was longer than a cell may be, at `column` of the current row.
  void TooLongCell(int64_t column);
  // The number of cells the current row's line writes, empty ones too (CSV and TSV).
  void RowWidth(int64_t cells);
  // Ends the current row, which stands for `repeat` equal rows.
  void EndRow(int64_t repeat = 1);
  // The `rows` x `columns` cells of the current sheet from `row`, `column` are merged into
  // one: once the sheet is read, each of them shows the text of the first.
  void Merge(int64_t row, int64_t column, int64_t rows, int64_t columns);
  // A warning at `column` of the current row.
  void Warn(int64_t column, const Message& message);

  // The sheets read, or none once stopped.
  Workbook Take();

 private:
  struct MergedArea {
    int64_t row;
    int64_t column;
    int64_t rows;
    int64_t columns;
  };
  struct MergedCell {
    int row;
    SheetCell cell;
  };

  Place SheetPlace() const;
  bool Counted(size_t cells, int64_t textBytes);
  // The cells the merged areas of the current sheet cover, each with the text of its area.
  void ApplyMerges();
  bool AddMergedCells(const MergedArea& area, std::vector<MergedCell>& cells);

  std::string file_;
  Diagnostics& diagnostics_;
  bool stopped_ = false;
  Workbook workbook_;
  SheetRow row_{0, {}};
  int64_t rowNumber_ = 0;
  bool inRow_ = false;
  size_t cells_ = 0;
  int64_t textBytes_ = 0;
  std::vector<MergedArea> merges_;
};

}  // namespace himur::content
