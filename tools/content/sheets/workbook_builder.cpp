// Counting what a file makes the tool hold, as it is read: sheets, rows and columns within a
// spreadsheet's, the cells with text and all their text together (a shared text counted in
// every cell that shows it), and the text of one cell.
#include "sheets/workbook_builder.h"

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
    rows.push_back({static_cast<int>(rowNumber_ + i), rows[rows.size() - 1].cells});
  }
}

Workbook WorkbookBuilder::Take() {
  if (stopped_) return {};
  return std::move(workbook_);
}

}  // namespace himur::content
