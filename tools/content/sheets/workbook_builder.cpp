// Counting what a file makes the tool hold, as it is read: sheets, rows and columns within a
// spreadsheet's, the cells with text and all their text together (a shared text counted in
// every cell that shows it), and the text of one cell.
#include "sheets/workbook_builder.h"

#include <algorithm>
#include <limits>

#include "messages/message.h"
#include "sheets/sheet_limits.h"

namespace himur::content {
namespace {

constexpr int64_t kMostCount = std::numeric_limits<int64_t>::max();

}  // namespace

int64_t SaturatedSum(int64_t a, int64_t b) {
  return a > kMostCount - b ? kMostCount : a + b;
}

int64_t CountIn(std::string_view text, int64_t fallback) {
  int64_t value = 0;
  size_t at = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const int digit = text[at] - '0';
    value = value > (kMostCount - digit) / 10 ? kMostCount : value * 10 + digit;
  }
  return at == 0 ? fallback : value;
}

bool GrowingText::Append(std::string_view piece) {
  if (tooLong_ || piece.size() > kSheetLimits.cellBytes - text_.size()) {
    tooLong_ = true;
    return false;
  }
  text_ += piece;
  return true;
}

bool GrowingText::Append(int64_t count, char c) {
  if (count <= 0) return !tooLong_;
  if (tooLong_ || static_cast<uint64_t>(count) > kSheetLimits.cellBytes - text_.size()) {
    tooLong_ = true;
    return false;
  }
  text_.append(static_cast<size_t>(count), c);
  return true;
}

std::string GrowingText::Take() {
  std::string text = std::move(text_);
  Clear();
  return text;
}

void GrowingText::Clear() {
  text_.clear();
  tooLong_ = false;
}

WorkbookBuilder::WorkbookBuilder(std::string file, Diagnostics& diagnostics)
    : file_(std::move(file)), diagnostics_(diagnostics) {}

void WorkbookBuilder::Stop(const Place& place, const Message& message) {
  if (stopped_) return;
  diagnostics_.Error(place, message);
  stopped_ = true;
}

Place WorkbookBuilder::SheetPlace() const {
  if (workbook_.sheets.empty()) return {file_, 0};
  return CellPlace(file_, workbook_.sheets.back().name, 0, 0);
}

void WorkbookBuilder::StartSheet(std::string name) {
  ApplyMerges();
  if (stopped_) return;
  if (workbook_.sheets.size() >= kSheetLimits.sheets) {
    return Stop({file_, 0}, Message("more than {1} sheets; a sheet holds one subject, and the "
                                    "game counts {1} subjects at most",
                                    kSheetLimits.sheets));
  }
  workbook_.sheets.push_back({std::move(name), {}});
  inRow_ = false;
}

void WorkbookBuilder::StartRow(int64_t number) {
  if (stopped_ || workbook_.sheets.empty()) return;
  row_ = {0, {}};
  rowNumber_ = number;
  inRow_ = true;
}

bool WorkbookBuilder::Counted(size_t cells, int64_t textBytes) {
  if (cells > kSheetLimits.cells - cells_) {
    Stop(SheetPlace(), Message("more than {1} cells with text; a quiz the game can play has far "
                               "fewer",
                               kSheetLimits.cells));
    return false;
  }
  cells_ += cells;
  if (static_cast<uint64_t>(textBytes) > kSheetLimits.textBytes - textBytes_) {
    Stop(SheetPlace(), Message("the cells hold more than {1} MiB of text together; a quiz the "
                               "game can play holds far less",
                               kSheetLimits.textBytes >> 20));
    return false;
  }
  textBytes_ += textBytes;
  return true;
}

void WorkbookBuilder::AddCell(int64_t column, CellText text, bool number, int64_t repeat) {
  if (stopped_ || !inRow_ || text.empty() || repeat < 1) return;
  if (rowNumber_ > kSheetLimits.rows) {
    return Stop(SheetPlace(), Message("a cell with text beyond row {1}, the last row a "
                                      "spreadsheet has",
                                      kSheetLimits.rows));
  }
  if (column > kSheetLimits.columns || repeat > kSheetLimits.columns - column + 1) {
    return Stop(SheetPlace(),
                Message("a cell with text beyond column {1} ({2}), the last column "
                        "a spreadsheet has",
                        ColumnName(static_cast<int>(kSheetLimits.columns)), kSheetLimits.columns));
  }
  if (!Counted(static_cast<size_t>(repeat), static_cast<int64_t>(text.size()) * repeat)) return;
  for (int64_t i = 0; i < repeat; ++i) {
    row_.cells.push_back({static_cast<int>(column + i), text, number});
  }
}

void WorkbookBuilder::TooLongCell(int64_t column) {
  const bool inSheet = rowNumber_ <= kSheetLimits.rows && column <= kSheetLimits.columns;
  const Place place =
      inSheet ? CellPlace(file_, workbook_.sheets.empty() ? "" : workbook_.sheets.back().name,
                          static_cast<int>(rowNumber_), static_cast<int>(column))
              : SheetPlace();
  Stop(place, Message("the cell holds more than {1} bytes of text; no text of the game is that "
                      "long",
                      kSheetLimits.cellBytes));
}

void WorkbookBuilder::RowWidth(int64_t cells) {
  row_.width = static_cast<int>(std::min<int64_t>(cells, kSheetLimits.columns));
}

void WorkbookBuilder::EndRow(int64_t repeat) {
  if (stopped_ || !inRow_) return;
  inRow_ = false;
  if (row_.cells.empty()) return;
  const int64_t copies = repeat > 1 ? repeat - 1 : 0;
  if (copies > kSheetLimits.rows - rowNumber_) {
    return Stop(SheetPlace(), Message("a cell with text beyond row {1}, the last row a "
                                      "spreadsheet has",
                                      kSheetLimits.rows));
  }
  int64_t rowBytes = 0;
  for (const auto& cell : row_.cells) rowBytes += static_cast<int64_t>(cell.text.size());
  if (copies > 0 && !Counted(row_.cells.size() * static_cast<size_t>(copies), rowBytes * copies)) {
    return;
  }
  row_.number = static_cast<int>(rowNumber_);
  auto& rows = workbook_.sheets.back().rows;
  rows.push_back(std::move(row_));
  for (int64_t i = 1; i <= copies; ++i) {
    rows.push_back(
        {static_cast<int>(rowNumber_ + i), rows[rows.size() - 1].cells, rows.back().width});
  }
}

void WorkbookBuilder::Warn(int64_t column, const Message& message) {
  if (stopped_ || workbook_.sheets.empty() || rowNumber_ > kSheetLimits.rows ||
      column > kSheetLimits.columns) {
    return;
  }
  diagnostics_.Warning(CellPlace(file_, workbook_.sheets.back().name, static_cast<int>(rowNumber_),
                                 static_cast<int>(column)),
                       message);
}

void WorkbookBuilder::Merge(int64_t row, int64_t column, int64_t rows, int64_t columns) {
  if (stopped_ || workbook_.sheets.empty() || row < 1 || column < 1 || rows < 1 || columns < 1 ||
      (rows == 1 && columns == 1)) {
    return;
  }
  if (merges_.size() >= kSheetLimits.mergedAreas) {
    return Stop(SheetPlace(), Message("more than {1} merged cells in one sheet; a quiz the game "
                                      "can play has far fewer",
                                      kSheetLimits.mergedAreas));
  }
  merges_.push_back({row, column, rows, columns});
}

namespace {

bool RowBefore(const SheetRow& a, const SheetRow& b) {
  return a.number < b.number;
}

bool CellBefore(const SheetCell& a, const SheetCell& b) {
  return a.column < b.column;
}

// The cell at `row`, `column` of rows and cells in order, or nullptr.
const SheetCell* CellAt(const std::vector<SheetRow>& rows, int64_t row, int64_t column) {
  const auto found = std::lower_bound(rows.begin(), rows.end(), row,
                                      [](const SheetRow& r, int64_t n) { return r.number < n; });
  if (found == rows.end() || found->number != row) return nullptr;
  const auto cell = std::lower_bound(found->cells.begin(), found->cells.end(), column,
                                     [](const SheetCell& c, int64_t n) { return c.column < n; });
  return cell == found->cells.end() || cell->column != column ? nullptr : &*cell;
}

// The cells of a row with `merged` (both in order of column) in place of those at their
// columns.
std::vector<SheetCell> WithMerged(const std::vector<SheetCell>& cells,
                                  const std::vector<SheetCell>& merged) {
  std::vector<SheetCell> row;
  auto next = merged.begin();
  for (const auto& cell : cells) {
    for (; next != merged.end() && next->column <= cell.column; ++next) row.push_back(*next);
    if (row.empty() || row.back().column != cell.column) row.push_back(cell);
  }
  row.insert(row.end(), next, merged.end());
  return row;
}

}  // namespace

bool WorkbookBuilder::AddMergedCells(const MergedArea& area, std::vector<MergedCell>& cells) {
  const SheetCell* first = CellAt(workbook_.sheets.back().rows, area.row, area.column);
  if (first == nullptr) return true;
  if (area.rows - 1 > kSheetLimits.rows - area.row) {
    Stop(SheetPlace(), Message("a cell with text beyond row {1}, the last row a "
                               "spreadsheet has",
                               kSheetLimits.rows));
    return false;
  }
  if (area.columns - 1 > kSheetLimits.columns - area.column) {
    Stop(SheetPlace(),
         Message("a cell with text beyond column {1} ({2}), the last column "
                 "a spreadsheet has",
                 ColumnName(static_cast<int>(kSheetLimits.columns)), kSheetLimits.columns));
    return false;
  }
  const int64_t covered = area.rows * area.columns - 1;
  const size_t counted = static_cast<uint64_t>(covered) > kSheetLimits.cells
                             ? kSheetLimits.cells + 1
                             : static_cast<size_t>(covered);
  if (!Counted(counted, covered * static_cast<int64_t>(first->text.size()))) return false;
  const SheetCell shown = *first;
  for (int64_t r = area.row; r < area.row + area.rows; ++r) {
    for (int64_t c = area.column; c < area.column + area.columns; ++c) {
      if (r == area.row && c == area.column) continue;
      cells.push_back({static_cast<int>(r), {static_cast<int>(c), shown.text, shown.number}});
    }
  }
  return true;
}

void WorkbookBuilder::ApplyMerges() {
  if (merges_.empty() || stopped_ || workbook_.sheets.empty()) {
    merges_.clear();
    return;
  }
  auto& rows = workbook_.sheets.back().rows;
  std::stable_sort(rows.begin(), rows.end(), RowBefore);
  for (auto& row : rows) std::stable_sort(row.cells.begin(), row.cells.end(), CellBefore);
  std::vector<MergedCell> cells;
  for (const auto& area : merges_) {
    if (!AddMergedCells(area, cells)) return;
  }
  merges_.clear();
  // Where areas overlap, the first keeps the cell.
  std::stable_sort(cells.begin(), cells.end(), [](const MergedCell& a, const MergedCell& b) {
    return a.row != b.row ? a.row < b.row : a.cell.column < b.cell.column;
  });
  std::vector<SheetRow> merged;
  auto row = rows.begin();
  for (size_t i = 0; i < cells.size();) {
    const int number = cells[i].row;
    std::vector<SheetCell> rowCells;
    for (; i < cells.size() && cells[i].row == number; ++i) {
      if (rowCells.empty() || rowCells.back().column != cells[i].cell.column) {
        rowCells.push_back(cells[i].cell);
      }
    }
    for (; row != rows.end() && row->number < number; ++row) merged.push_back(std::move(*row));
    if (row != rows.end() && row->number == number) {
      merged.push_back({number, WithMerged(row->cells, rowCells)});
      ++row;
    } else {
      merged.push_back({number, std::move(rowCells)});
    }
  }
  for (; row != rows.end(); ++row) merged.push_back(std::move(*row));
  rows = std::move(merged);
}

Workbook WorkbookBuilder::Take() {
  ApplyMerges();
  if (stopped_) return {};
  return std::move(workbook_);
}

}  // namespace himur::content
