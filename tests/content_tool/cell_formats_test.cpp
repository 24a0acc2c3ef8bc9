// Cells of one sheet written by two spreadsheet programs, each saved as ODS and as XLSX, read
// as the program shows them: number formats, dates, text, a formula's result and its error, a
// boolean, a fraction and a ratio the program turned into a date and a time, and a cell
// merged over three rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "messages/diagnostics.h"
#include "sheets/spreadsheet_file.h"

namespace himur::content::testing {
namespace {

const std::filesystem::path kFixtures = HIMUR_CELL_FORMAT_FILES;

constexpr const char* kFiles[] = {"libreoffice.ods", "libreoffice.xlsx", "gnumeric.ods",
                                  "gnumeric.xlsx"};

// The text of a cell of the first sheet, or "(empty)".
std::string CellText(const Workbook& workbook, int row, int column) {
  for (const auto& sheetRow : workbook.sheets.at(0).rows) {
    if (sheetRow.number != row) continue;
    for (const auto& cell : sheetRow.cells) {
      if (cell.column == column) return cell.text;
    }
  }
  return "(empty)";
}

// The warnings at a cell, joined.
std::string WarningsAt(const Diagnostics& diagnostics, int row, int column) {
  std::string warnings;
  for (const auto& diagnostic : diagnostics.All()) {
    if (diagnostic.severity == Severity::kWarning && diagnostic.place.line == row &&
        diagnostic.place.column == column) {
      warnings += diagnostic.message + "\n";
    }
  }
  return warnings;
}

struct CellCase {
  int row;
  int column;  // 2 is B
  const char* text;
  const char* warning;  // words of the cell's one warning, or nullptr for none
};

constexpr const char* kRatio = "probably typed as a fraction or a ratio";

// What every fixture shows (make_fixtures.py types the same cells into each).
constexpr CellCase kCases[] = {
    {2, 2, "3.5", nullptr},          // general
    {3, 2, "3.50", nullptr},         // two decimals
    {4, 2, "1,234,567", nullptr},    // thousands
    {5, 2, "75.00%", nullptr},       // typed 75%, given 0.00% by the program
    {6, 2, "04/03/27", nullptr},     // typed 3/4: the program added the year it was typed in
    {7, 2, "05/14/48", nullptr},     // a full date
    {8, 2, "01:03:00 AM", nullptr},  // typed 1:3: the program added seconds
    {9, 2, "007", nullptr},          // text
    {10, 2, "14", nullptr},          // =2+3*4
    {11, 2, "#DIV/0!", "gives the error #DIV/0!"},
    {12, 2, "TRUE", nullptr},  // =1=1
    {13, 2, "3/4", kRatio},    // typed 3/4 into a cell formatted D/M
    {14, 2, "1:03", kRatio},   // typed 1:3 into a cell formatted H:MM
    {2, 3, "2", nullptr},      // C2:C4 merged
    {3, 3, "2", nullptr},
    {4, 3, "2", nullptr},
    {5, 3, "(empty)", nullptr},
};

TEST(CellFormatsTest, EveryWriterReadsAsShown) {
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    Diagnostics diagnostics;
    const Workbook workbook = ReadSpreadsheet(kFixtures / file, diagnostics);
    ASSERT_EQ(diagnostics.ErrorCount(), 0u);
    ASSERT_EQ(workbook.sheets.size(), 1u);
    size_t warnings = 0;
    for (const auto& [row, column, text, warning] : kCases) {
      SCOPED_TRACE(ColumnName(column) + std::to_string(row));
      EXPECT_EQ(CellText(workbook, row, column), text);
      const std::string shown = WarningsAt(diagnostics, row, column);
      if (warning == nullptr) {
        EXPECT_EQ(shown, "");
      } else {
        EXPECT_NE(shown.find(warning), std::string::npos) << shown;
        EXPECT_NE(shown.find(text), std::string::npos) << shown;
        ++warnings;
      }
    }
    EXPECT_EQ(diagnostics.WarningCount(), warnings);
  }
}

// A warning names the sheet, the row and the column of its cell.
TEST(CellFormatsTest, AWarningNamesItsCell) {
  Diagnostics diagnostics;
  ReadSpreadsheet(kFixtures / "libreoffice.xlsx", diagnostics);
  const std::string printed = diagnostics.Sorted().empty()
                                  ? std::string()
                                  : diagnostics.MessageLine(diagnostics.Sorted().front());
  EXPECT_NE(printed.find("sheet \"cells\", row 11, column B"), std::string::npos) << printed;
}

}  // namespace
}  // namespace himur::content::testing
