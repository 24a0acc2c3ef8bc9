// Merged cells as teachers lay sheets out: a subject or a level written once for the rows
// below it counts for every row it covers, in ODS and in XLSX, and builds the same pack as
// the sheet with the text on every row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "messages/diagnostics.h"
#include "sheets/spreadsheet_file.h"
#include "tool_fixture.h"
#include "zip_bytes.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;
using himur::testing::ZipBytes;

// The main SpreadsheetML namespace, shared by the workbook and shared strings that Xlsx() writes
// and by the worksheets the layouts pass in. Parts of one package have to agree on it, so keep it
// in this one place.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kOdsNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"";

// Wraps one worksheet's XML in a minimal XLSX package. The sheet is found through a chain that has
// to stay consistent: the workbook's r:id "rId1", the relationship of that Id, and its Target, the
// path of the last entry. The shared strings are fixed, so a sheet that refers to them by index
// gets "subject" for 0, "level" for 1, "question" for 2 and "answer" for 3.
std::string Xlsx(const std::string& sheet) {
  return ZipBytes(
      {{"xl/workbook.xml",
        {{"<workbook xmlns=\"" + kMain +
          "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"}}},
       {"xl/_rels/workbook.xml.rels",
        {{"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"}}},
       {"xl/sharedStrings.xml",
        {{"<sst xmlns=\"" + kMain +
          "\"><si><t>subject</t></si><si><t>level</t></si><si><t>question</t></si>"
          "<si><t>answer</t></si></sst>"}}},
       {"xl/worksheets/sheet1.xml", {{sheet}}}});
}

// Wraps one content.xml in a minimal ODS package. OpenDocument wants the mimetype entry first in
// the archive, so the order of the two entries matters.
std::string Ods(const std::string& content) {
  return ZipBytes({{"mimetype", {{"application/vnd.oasis.opendocument.spreadsheet"}}, false},
                   {"content.xml", {{content}}}});
}

// An XLSX cell that carries its own text and so needs no entry in the shared strings. The text
// goes into the XML unescaped: pass none with "&" or "<".
std::string Inline(const std::string& reference, const std::string& text) {
  return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// `attributes` is pasted straight after the element's name, so it has to begin with a space, as "
// table:number-rows-spanned=\"4\"" does.
std::string OdsCell(const std::string& text, const std::string& attributes = "") {
  return "<table:table-cell" + attributes + "><text:p>" + text + "</text:p></table:table-cell>";
}

// Finds a cell of the first sheet by its row and column numbers, not by its position in the
// vectors, since a workbook may leave out rows and cells. A cell that is absent reads as "", the
// same as an empty one.
std::string CellText(const Workbook& workbook, int row, int column) {
  for (const auto& sheetRow : workbook.sheets.at(0).rows) {
    if (sheetRow.number != row) continue;
    for (const auto& cell : sheetRow.cells) {
      if (cell.column == column) return cell.text;
    }
  }
  return "";
}

class MergedCellsTest : public ToolTest {
 protected:
  // Starts from fresh diagnostics on each call, so that the error count a layout checks afterwards
  // is its own and not the sum of the earlier ones.
  Workbook ReadWorkbook(const std::string& name, const std::string& bytes) {
    Write(name, bytes);
    diagnostics = Diagnostics();
    return ReadSpreadsheet(folder / name, diagnostics);
  }
  Diagnostics diagnostics;
};

// Columns A to C of rows 1 to 4 as they read, "|" between cells, "/" between rows.
std::string Grid(const Workbook& workbook) {
  std::string grid;
  // The size is fixed at four rows of three columns, whatever the workbook holds, so rows that
  // only a merge fills are seen too. In "x|a|/x||/x|b|/x||" row 2 is "x||": A2 shows the merged x,
  // B2 and C2 are empty.
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 3; ++column) {
      grid += CellText(workbook, row, column) + (column < 3 ? "|" : "");
    }
    grid += row < 4 ? "/" : "";
  }
  return grid;
}

// Each layout: the cells that show one text over an area, whatever the rows hold below it; a
// covered cell's hidden text gives way to the merged cell's, and an empty merged cell adds
// nothing.
TEST_F(MergedCellsTest, AMergedCellCountsForEveryCellItCovers) {
  struct Layout {
    const char* name;
    std::string bytes;
    const char* grid;
  };
  // In rows.xlsx the data has no rows 2 and 4, yet A1:A4 gives them an x. In area.xlsx, C2 lies in
  // B2:C3 and shows m instead of its hidden text, while A1:A2 has no text to spread. In
  // columns.ods the empty cell at A1 spans A1:B3, but y, starting inside that area at A2, still
  // fills A2 to C2.
  const std::vector<Layout> layouts = {
      {"rows.xlsx",
       Xlsx("<worksheet xmlns=\"" + kMain + "\"><sheetData><row r=\"1\">" + Inline("A1", "x") +
            Inline("B1", "a") + "</row><row r=\"3\">" + Inline("B3", "b") +
            "</row></sheetData><mergeCells count=\"1\"><mergeCell ref=\"A1:A4\"/></mergeCells>"
            "</worksheet>"),
       "x|a|/x||/x|b|/x||"},
      {"area.xlsx",
       Xlsx("<worksheet xmlns=\"" + kMain + "\"><sheetData><row r=\"2\">" + Inline("B2", "m") +
            Inline("C2", "hidden") + "</row><row r=\"4\">" + Inline("A4", "z") +
            "</row></sheetData><mergeCells><mergeCell ref=\"B2:C3\"/><mergeCell ref=\"A1:A2\"/>"
            "</mergeCells></worksheet>"),
       "||/|m|m/|m|m/z||"},
      {"rows.ods",
       Ods("<office:document-content " + kOdsNamespaces +
           "><office:body><office:spreadsheet><table:table table:name=\"s\"><table:table-row>" +
           OdsCell("x", " table:number-rows-spanned=\"4\"") + OdsCell("a") +
           "</table:table-row><table:table-row><table:covered-table-cell/></table:table-row>"
           "<table:table-row><table:covered-table-cell>" +
           "<text:p>hidden</text:p></table:covered-table-cell>" + OdsCell("b") +
           "</table:table-row><table:table-row><table:covered-table-cell/></table:table-row>"
           "</table:table></office:spreadsheet></office:body></office:document-content>"),
       "x|a|/x||/x|b|/x||"},
      {"columns.ods",
       Ods("<office:document-content " + kOdsNamespaces +
           "><office:body><office:spreadsheet><table:table table:name=\"s\"><table:table-row>" +
           "<table:table-cell table:number-columns-spanned=\"2\" table:number-rows-spanned=\"3\"/>"
           "<table:covered-table-cell/>" +
           OdsCell("c") + "</table:table-row><table:table-row>" +
           OdsCell("y", " table:number-columns-spanned=\"3\"") +
           "<table:covered-table-cell table:number-columns-repeated=\"2\"/></table:table-row>"
           "</table:table></office:spreadsheet></office:body></office:document-content>"),
       "||c/y|y|y/||/||"},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const Workbook workbook = ReadWorkbook(layout.name, layout.bytes);
    EXPECT_EQ(diagnostics.ErrorCount(), 0u);
    EXPECT_EQ(Grid(workbook), layout.grid);
  }
}

// Reads a file of the corpus folder, whose path the build defines as HIMUR_SHEET_CORPUS. Binary
// mode keeps the bytes as they are on disk; a file that cannot be opened gives an empty string.
std::string Corpus(const std::string& name) {
  std::ifstream in(fs::path(HIMUR_SHEET_CORPUS) / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A quiz whose subjects are written once and merged over their rows (with the levels in
// number formats) builds the pack of the same quiz with a subject on every row.
TEST_F(MergedCellsTest, AQuizWithMergedSubjectsBuildsTheSamePack) {
  const std::pair<std::string, std::string> files[] = {
      {"plain.xlsx", Xlsx(Corpus("xlsx-sheet.xml"))},
      {"merged.xlsx", Xlsx(Corpus("xlsx-merged-formats.xml"))},
      {"plain.ods", Ods(Corpus("ods-content.xml"))},
      {"merged.ods", Ods(Corpus("ods-merged-styles.xml"))},
  };
  // Every quiz gets an output folder of its own, such as out-merged.ods. A failed build ends the
  // test here, before the comparison below looks for folders that were not written.
  for (const auto& [name, bytes] : files) {
    Write(name, bytes);
    const ToolRun run = Run({"build", Path(name), Path("out-" + name)});
    ASSERT_EQ(run.status, 0) << name << "\n" << run.err;
  }
  for (const char* plain : {"plain.xlsx", "plain.ods"}) {
    // Dropping the five letters of "plain" leaves the extension: "plain.xlsx" gives ".xlsx", then
    // "merged.xlsx". Each pack is thus compared with the one from the same format.
    const std::string merged = std::string("merged") + (std::string(plain).substr(5));
    SCOPED_TRACE(merged);
    // The plain pack supplies the file names, and each file has to match its namesake in the
    // merged pack byte for byte.
    for (const auto& entry : fs::directory_iterator(folder / ("out-" + std::string(plain)))) {
      const std::string file = entry.path().filename().string();
      EXPECT_EQ(Read("out-" + merged + "/" + file), Read("out-" + std::string(plain) + "/" + file))
          << file;
    }
  }
}

}  // namespace
}  // namespace himur::content::testing
