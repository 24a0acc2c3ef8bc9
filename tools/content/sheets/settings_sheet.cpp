// Reading and writing the settings table of a quiz spreadsheet.
#include "sheets/settings_sheet.h"

#include <algorithm>
#include <string>

#include "plain/plain_text.h"
#include "rules/source_rules.h"

namespace himur::content {
namespace {

// Reads a settings table and writes one. On reading, SettingsHeader must accept the header row
// first, and the columns it finds then tell ReadSettingsRow where to look in each later row.
// SettingsSheet writes the header from the same name lists that SettingsHeader matches against.
constexpr std::string_view kExplanationHeaders[] = {"explanation", "הסבר"};

template <size_t N>
bool IsOneOf(std::string_view text, const std::string_view (&names)[N]) {
  // Only the cell's text is lowered, so the English names in the lists must be in lower case to
  // match.
  const std::string lower = LowerAscii(Trim(text));
  return std::find(std::begin(names), std::end(names), lower) != std::end(names);
}

// A missing cell reads as empty text. The view points into the row and must not outlive it.
std::string_view CellIn(const SheetRow& row, int column) {
  for (const SheetCell& cell : row.cells) {
    if (cell.column == column) return cell.text;
  }
  return {};
}

}  // namespace

std::optional<SettingsColumns> SettingsHeader(const SheetRow& row) {
  SettingsColumns columns;
  for (const SheetCell& cell : row.cells) {
    // Zero means not found yet. A second name column fails this test and ends in the refusal
    // below, so "setting, value, setting" is no header.
    if (IsOneOf(cell.text, kSettingNameHeaders) && columns.name == 0) {
      columns.name = cell.column;
    } else if (IsOneOf(cell.text, kSettingValueHeaders) && columns.value == 0) {
      columns.value = cell.column;
    } else if (!IsOneOf(cell.text, kExplanationHeaders)) {
      return std::nullopt;
    }
  }
  if (columns.name == 0 || columns.value == 0) return std::nullopt;
  return columns;
}

void ReadSettingsRow(const SheetRow& row, const SettingsColumns& columns, const std::string& file,
                     const std::string& sheet, QuizSettingsReader& reader) {
  const std::string_view name = CellIn(row, columns.name);
  if (Trim(name).empty()) return;
  // An absent value is still handed over, as empty text, with the place where its cell would be.
  reader.Read(name, CellPlace(file, sheet, row.number, columns.name), CellIn(row, columns.value),
              CellPlace(file, sheet, row.number, columns.value));
}

Sheet SettingsSheet(const QuizSettings& settings, Language language) {
  // The one index serves three header lists, so each must keep English at 0 and Hebrew at 1.
  const size_t words = language == Language::kHebrew ? 1 : 0;  // the headers' Hebrew or English
  Sheet sheet{std::string(words == 1 ? kSettingsSheetName : kEnglishSettingsSheetName), {}};
  sheet.rows.push_back({1,
                        {{1, std::string(kSettingNameHeaders[words])},
                         {2, std::string(kSettingValueHeaders[words])},
                         {3, std::string(kExplanationHeaders[words])}}});
  for (const SettingEntry& entry : SettingEntries(settings, language)) {
    SheetRow row{static_cast<int>(sheet.rows.size()) + 1, {{1, entry.name}}};
    // An empty value leaves column 2 without a cell, and the explanation stays in column 3.
    if (!entry.value.empty()) row.cells.push_back({2, entry.value});
    row.cells.push_back({3, entry.explanation});
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

}  // namespace himur::content
