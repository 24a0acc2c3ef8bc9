// Finding the dates of a typed fraction in a table's text cells, by the shape a spreadsheet
// program writes them in: NUMBER/NUMBER/YEAR.
#include "sheets/csv_dates.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "sheets/cell_display.h"

namespace himur::content {
namespace {

// The number `text` writes in one or more digits (and no more than `most` of them), else none.
std::optional<int> Digits(std::string_view text, size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "3/4/2027", "03/04/27": a day and a month of `year` or the year after.
bool IsDateOfYears(std::string_view text, int year) {
  const size_t first = text.find('/');
  const size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  const auto a = Digits(text.substr(0, first), 2);
  const auto b = Digits(text.substr(first + 1, second - first - 1), 2);
  const std::string_view yearText = text.substr(second + 1);
  const auto written =
      yearText.size() == 2 || yearText.size() == 4 ? Digits(yearText, 4) : std::nullopt;
  if (!a || !b || !written || *a < 1 || *b < 1 || *a > 31 || *b > 31 || (*a > 12 && *b > 12)) {
    return false;
  }
  for (const int candidate : {year, year + 1}) {
    if (*written == (yearText.size() == 2 ? candidate % 100 : candidate)) return true;
  }
  return false;
}

}  // namespace

void WarnOfTableDates(const Sheet& sheet, const std::string& file, int year,
                      Diagnostics& diagnostics) {
  for (const auto& row : sheet.rows) {
    for (const auto& cell : row.cells) {
      if (!IsDateOfYears(cell.text, year)) continue;
      diagnostics.Warning(CellPlace(file, sheet.name, row.number, cell.column),
                          TypedRatioWarning(cell.text));
    }
  }
}

}  // namespace himur::content
