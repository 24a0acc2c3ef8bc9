// Cells of one sheet written by two spreadsheet programs, each saved as ODS and as XLSX, read
// as the program shows them: number formats, dates, text, a formula's result and its error, a
// boolean, a fraction and a ratio the program turned into a date and a time, and a cell
// merged over three rows.
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "messages/diagnostics.h"
#include "sheets/spreadsheet_file.h"
#include "tool_fixture.h"
#include "zip_bytes.h"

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
    {2, 2, "3.5", nullptr},         // general
    {3, 2, "3.50", nullptr},        // two decimals
    {4, 2, "1,234,567", nullptr},   // thousands
    {5, 2, "75.00%", nullptr},      // typed 75%, given 0.00% by the program
    {6, 2, "04/03/27", kRatio},     // typed 3/4: the program added the year it was saved in
    {7, 2, "05/14/48", nullptr},    // a full date of another year
    {8, 2, "01:03:00 AM", kRatio},  // typed 1:3: the program added seconds
    {9, 2, "007", nullptr},         // text
    {10, 2, "14", nullptr},         // =2+3*4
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
  EXPECT_NE(printed.find("sheet \"cells\", row 6, column B"), std::string::npos) << printed;
}

// What the fixtures of the programs do not hold: the workbook's 1904 dates, the built-in
// formats that follow the reader's locale, ISO date cells, formats the reader cannot show,
// the formats of conditional formatting, and ODS values without the text they show.
class HandMadeCellsTest : public ToolTest {
 protected:
  Workbook ReadFile(const std::string& name, const std::string& bytes) {
    Write(name, bytes);
    return ReadSpreadsheet(folder / name, diagnostics);
  }
  Diagnostics diagnostics;
};

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// An XLSX file whose column B holds `cells` (the markup of each <c>, rows 1, 2, ...), with cell
// formats 0 General, 1 built-in 14, 2 "# ?/?", 3 built-in 22, 4 built-in 27 (of East Asian
// locales), 5 built-in 21, and a differential format that must not count; `more` parts beside.
std::string Xlsx(const std::vector<std::string>& cells, bool date1904,
                 const std::vector<himur::testing::ZipEntry>& more = {}) {
  std::string rows;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    rows += "<row r=\"" + n + "\"><c r=\"B" + n + "\" " + cells[i] + "</c></row>";
  }
  std::vector<himur::testing::ZipEntry> parts = {
      {"xl/workbook.xml",
       {{"<workbook xmlns=\"" + kMain +
         "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
         (date1904 ? "<workbookPr date1904=\"1\"/>" : "") +
         "<sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"}}},
      {"xl/_rels/workbook.xml.rels",
       {{"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"}}},
      {"xl/styles.xml",
       {{"<styleSheet xmlns=\"" + kMain +
         "\"><numFmts><numFmt numFmtId=\"164\" formatCode=\"# ?/?\"/></numFmts><cellXfs>"
         "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"22\"/>"
         "<xf numFmtId=\"27\"/><xf numFmtId=\"21\"/></cellXfs><dxfs><dxf><numFmt numFmtId=\"164\" "
         "formatCode=\"0.000\"/></dxf></dxfs></styleSheet>"}}},
      {"xl/worksheets/sheet1.xml",
       {{"<worksheet xmlns=\"" + kMain + "\"><sheetData>" + rows + "</sheetData></worksheet>"}}}};
  parts.insert(parts.end(), more.begin(), more.end());
  return himur::testing::ZipBytes(parts);
}

// Every cell's text, row by row.
std::vector<std::string> AllTexts(const Workbook& workbook) {
  std::vector<std::string> texts;
  for (const auto& row : workbook.sheets.at(0).rows) {
    for (const auto& cell : row.cells) texts.push_back(cell.text);
  }
  return texts;
}

TEST_F(HandMadeCellsTest, XlsxCellsReadAsAnIsraeliReaderSeesThem) {
  const std::vector<std::string> cells = {
      "s=\"1\"><v>46115</v>",                        // 3 April 2026, day first
      "s=\"3\"><v>46115.75</v>",                     // and its time
      "s=\"1\" t=\"d\"><v>2026-04-03T00:00:00</v>",  // written as ISO 8601
      "s=\"2\"><v>0.75</v>",                         // a fraction: the value, warned
      "s=\"4\"><v>5</v>",                            // a locale's format: the value, warned
      "s=\"9\"><v>2.50</v>",                         // a cell format the file lacks: General
      "t=\"str\"><f>A1&amp;\"!\"</f><v>hi!</v>",     // a formula's text
      "t=\"b\"><v>0</v>",
  };
  const Workbook workbook = ReadFile("1900.xlsx", Xlsx(cells, false));
  EXPECT_EQ(AllTexts(workbook),
            (std::vector<std::string>{"03/04/2026", "03/04/2026 18:00", "03/04/2026", "0.75", "5",
                                      "2.5", "hi!", "FALSE"}));
  ASSERT_EQ(diagnostics.WarningCount(), 2u);
  EXPECT_NE(diagnostics.All()[0].message.find("\"# ?/?\"; the cell is read as its value, 0.75"),
            std::string::npos)
      << diagnostics.All()[0].message;
  EXPECT_EQ(diagnostics.All()[0].place.line, 4);
  EXPECT_EQ(diagnostics.All()[1].place.line, 5);

  // The same days in a workbook that counts from 1904.
  diagnostics = Diagnostics();
  const Workbook from1904 = ReadFile(
      "1904.xlsx", Xlsx({"s=\"1\"><v>44653</v>", "s=\"1\" t=\"d\"><v>2026-04-03</v>"}, true));
  EXPECT_EQ(AllTexts(from1904), (std::vector<std::string>{"03/04/2026", "03/04/2026"}));
}

// An ODS cell with a value and no paragraph is shown by its data style.
TEST_F(HandMadeCellsTest, OdsValuesWithoutTextShowByTheirDataStyle) {
  const std::string content =
      "<office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:automatic-styles>"
      "<number:percentage-style style:name=\"P\"><number:number number:decimal-places=\"0\" "
      "number:min-integer-digits=\"1\"/><number:text>%</number:text></number:percentage-style>"
      "<number:date-style style:name=\"D\"><number:day/><number:text>/</number:text>"
      "<number:month/></number:date-style>"
      "<number:number-style style:name=\"Q\"><number:fraction number:min-denominator-digits=\"1\"/>"
      "</number:number-style>"
      "<number:number-style style:name=\"Pos\"><number:number number:decimal-places=\"2\" "
      "number:grouping=\"true\"/></number:number-style>"
      "<number:number-style style:name=\"Neg\"><number:text>(</number:text><number:number "
      "number:decimal-places=\"2\" number:grouping=\"true\"/><number:text>)</number:text>"
      "<style:map style:condition=\"value()&gt;=0\" style:apply-style-name=\"Pos\"/>"
      "</number:number-style>"
      "<style:style style:name=\"cp\" style:family=\"table-cell\" style:data-style-name=\"P\"/>"
      "<style:style style:name=\"cd\" style:family=\"table-cell\" style:data-style-name=\"D\"/>"
      "<style:style style:name=\"cq\" style:family=\"table-cell\" style:data-style-name=\"Q\"/>"
      "<style:style style:name=\"cn\" style:family=\"table-cell\" style:data-style-name=\"Neg\"/>"
      "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"s\">"
      "<table:table-row><table:table-cell table:style-name=\"cp\" office:value-type=\"percentage\" "
      "office:value=\"0.75\"/></table:table-row>"
      "<table:table-row><table:table-cell table:style-name=\"cd\" office:value-type=\"date\" "
      "office:date-value=\"2026-04-03\"/></table:table-row>"
      "<table:table-row><table:table-cell table:style-name=\"cq\" office:value-type=\"float\" "
      "office:value=\"0.75\"/></table:table-row>"
      "<table:table-row><table:table-cell table:style-name=\"cn\" office:value-type=\"float\" "
      "office:value=\"-1234.5\"/></table:table-row>"
      "<table:table-row><table:table-cell table:style-name=\"cn\" office:value-type=\"float\" "
      "office:value=\"1234.5\"/></table:table-row>"
      "<table:table-row><table:table-cell office:value-type=\"boolean\" "
      "office:boolean-value=\"true\"/></table:table-row>"
      "</table:table></office:spreadsheet></office:body></office:document-content>";
  const Workbook workbook = ReadFile(
      "values.ods", himur::testing::ZipBytes(
                        {{"mimetype", {{"application/vnd.oasis.opendocument.spreadsheet"}}, false},
                         {"content.xml", {{content}}}}));
  EXPECT_EQ(AllTexts(workbook),
            (std::vector<std::string>{"75%", "3/4", "0.75", "(1,234.50)", "1,234.50", "TRUE"}));
  ASSERT_EQ(diagnostics.WarningCount(), 2u);
  EXPECT_NE(diagnostics.All()[0].message.find(kRatio), std::string::npos);
  EXPECT_NE(diagnostics.All()[1].message.find("[fraction]"), std::string::npos)
      << diagnostics.All()[1].message;
}

// The metadata parts that say when a file was created and last saved, holding the timestamps
// given (none for nullptr).
himur::testing::ZipEntry XlsxCore(const char* created, const char* modified) {
  std::string xml =
      "<cp:coreProperties "
      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dcterms=\"http://purl.org/dc/terms/\">";
  if (created != nullptr) xml += std::string("<dcterms:created>") + created + "</dcterms:created>";
  if (modified != nullptr) {
    xml += std::string("<dcterms:modified>") + modified + "</dcterms:modified>";
  }
  return {"docProps/core.xml", {{xml + "</cp:coreProperties>"}}};
}

himur::testing::ZipEntry OdsMeta(const char* created, const char* modified) {
  std::string xml =
      "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta>";
  if (created != nullptr) {
    xml += std::string("<meta:creation-date>") + created + "</meta:creation-date>";
  }
  if (modified != nullptr) xml += std::string("<dc:date>") + modified + "</dc:date>";
  return {"meta.xml", {{xml + "</office:meta></office:document-meta>"}}};
}

// An ODS file of one cell (its attributes), with data styles for a full date (cell style
// "cd"), a time with seconds ("ct"), and `more` parts beside.
std::string Ods(const std::string& cell, const std::vector<himur::testing::ZipEntry>& more) {
  const std::string content =
      "<office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:automatic-styles>"
      "<number:date-style style:name=\"D\"><number:day number:style=\"long\"/>"
      "<number:text>/</number:text><number:month number:style=\"long\"/>"
      "<number:text>/</number:text><number:year/></number:date-style>"
      "<number:time-style style:name=\"T\"><number:hours number:style=\"long\"/>"
      "<number:text>:</number:text><number:minutes number:style=\"long\"/>"
      "<number:text>:</number:text><number:seconds number:style=\"long\"/></number:time-style>"
      "<style:style style:name=\"cd\" style:family=\"table-cell\" style:data-style-name=\"D\"/>"
      "<style:style style:name=\"ct\" style:family=\"table-cell\" style:data-style-name=\"T\"/>"
      "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"s\">"
      "<table:table-row><table:table-cell " +
      cell +
      "/></table:table-row></table:table></office:spreadsheet></office:body>"
      "</office:document-content>";
  std::vector<himur::testing::ZipEntry> parts = {
      {"mimetype", {{"application/vnd.oasis.opendocument.spreadsheet"}}, false},
      {"content.xml", {{content}}}};
  parts.insert(parts.end(), more.begin(), more.end());
  return himur::testing::ZipBytes(parts);
}

struct SavedYearCase {
  const char* what;
  const char* created;  // the metadata's timestamps; both nullptr: no metadata part
  const char* modified;
  const char* xlsxCell;  // the markup of the XLSX cell, as Xlsx() takes it
  const char* odsCell;   // the attributes of the ODS cell, as Ods() takes them
  bool warns;
};

constexpr const char* kMay1948 = "s=\"1\"><v>17667</v>";
constexpr const char* kOdsMay1948 =
    "table:style-name=\"cd\" office:value-type=\"date\" office:date-value=\"1948-05-14\"";
constexpr const char* kApril2026 = "s=\"1\"><v>46115</v>";
constexpr const char* kOdsApril2026 =
    "table:style-name=\"cd\" office:value-type=\"date\" office:date-value=\"2026-04-03\"";

constexpr SavedYearCase kSavedYearCases[] = {
    {"a date in the year of saving", "2025-09-01T08:00:00Z", "2026-04-03T10:00:00Z", kApril2026,
     kOdsApril2026, true},
    {"a date in the year of creating", "2026-01-10T08:00:00", "2027-02-01T08:00:00", kApril2026,
     kOdsApril2026, true},
    {"saved on the last night of the year before, by another time zone's clock", nullptr,
     "2025-12-31T23:30:00Z", kApril2026, kOdsApril2026, true},
    {"a date of another year", "2026-01-10T08:00:00Z", "2026-04-03T10:00:00Z", kMay1948,
     kOdsMay1948, false},
    {"no metadata", nullptr, nullptr, kApril2026, kOdsApril2026, false},
    {"a timestamp that is not one", nullptr, "yesterday", kApril2026, kOdsApril2026, false},
    {"1:3 with seconds added", nullptr, "2026-04-03T10:00:00Z", "s=\"5\"><v>0.04375</v>",
     "table:style-name=\"ct\" office:value-type=\"time\" office:time-value=\"PT01H03M00S\"", true},
    {"a time with seconds of its own", nullptr, "2026-04-03T10:00:00Z",
     "s=\"5\"><v>0.0439814814814815</v>",
     "table:style-name=\"ct\" office:value-type=\"time\" office:time-value=\"PT01H03M20S\"", false},
    {"a time of more than a day", nullptr, "2026-04-03T10:00:00Z", "s=\"5\"><v>1.04375</v>",
     "table:style-name=\"ct\" office:value-type=\"time\" office:time-value=\"PT25H03M00S\"", false},
    {"a date and a time together", nullptr, "2026-04-03T10:00:00Z", "s=\"1\"><v>46115.04375</v>",
     "table:style-name=\"cd\" office:value-type=\"date\" "
     "office:date-value=\"2026-04-03T01:03:00\"",
     false},
};

// A full date in a year the file was created or saved in, and whole minutes of one day shown
// with seconds, are what LibreOffice makes of a typed 3/4 and 1:3.
TEST_F(HandMadeCellsTest, DatesOfTheSavedYearAndTimesOfWholeMinutesAreWarned) {
  for (const auto& [what, created, modified, xlsxCell, odsCell, warns] : kSavedYearCases) {
    SCOPED_TRACE(what);
    const bool metadata = created != nullptr || modified != nullptr;
    const auto more = [&](himur::testing::ZipEntry part) {
      return metadata ? std::vector<himur::testing::ZipEntry>{std::move(part)}
                      : std::vector<himur::testing::ZipEntry>{};
    };
    const std::pair<std::string, std::string> files[] = {
        {"cell.xlsx", Xlsx({xlsxCell}, false, more(XlsxCore(created, modified)))},
        {"cell.ods", Ods(odsCell, more(OdsMeta(created, modified)))}};
    for (const auto& [name, bytes] : files) {
      SCOPED_TRACE(name);
      diagnostics = Diagnostics();
      ReadFile(name, bytes);
      EXPECT_EQ(diagnostics.ErrorCount(), 0u);
      ASSERT_EQ(diagnostics.WarningCount(), warns ? 1u : 0u);
      if (warns) {
        EXPECT_NE(diagnostics.All()[0].message.find(kRatio), std::string::npos);
      }
    }
  }
}

// A metadata part that is not well-formed gives no year, and the file reads without an error.
TEST_F(HandMadeCellsTest, AnOddMetadataPartGivesNoYear) {
  const std::string broken = "<cp:coreProperties><dcterms:modified>2026-04-03";
  ReadFile("cell.xlsx", Xlsx({kApril2026}, false, {{"docProps/core.xml", {{broken}}}}));
  ReadFile("cell.ods", Ods(kOdsApril2026, {{"meta.xml", {{broken}}}}));
  EXPECT_EQ(diagnostics.ErrorCount(), 0u);
  EXPECT_EQ(diagnostics.WarningCount(), 0u);
}

// A CSV file carries no save date: a cell that reads as a day and a month of the year of the
// file's last change, or of the next, is what a spreadsheet program wrote for a typed 3/4.
struct TableDateCase {
  const char* cell;
  bool warns;
};
constexpr TableDateCase kTableDateCases[] = {
    {"3/4/2026", true},    {"3/4/26", true},      {"03/04/2027", true}, {"25/12/27", true},
    {"12/25/2026", true},  {"3/4/2025", false},   {"3/4/2028", false},  {"3/4", false},
    {"13/14/2026", false}, {"3/4/026", false},    {"0/4/2026", false},  {"1/2/3/2026", false},
    {"3-4-2026", false},   {"3/4/2026 x", false},
};

TEST_F(HandMadeCellsTest, TableDatesOfTheFilesYearAreWarned) {
  constexpr time_t kModified = 1775210400;  // 2026-04-03T10:00:00Z
  for (const auto& [cell, warns] : kTableDateCases) {
    for (const char* name : {"dates.csv", "dates.tsv"}) {
      SCOPED_TRACE(std::string(name) + " " + cell);
      diagnostics = Diagnostics();
      Write(name, std::string("a\n") + cell + "\n");
      const utimbuf times = {kModified, kModified};
      ASSERT_EQ(::utime((folder / name).c_str(), &times), 0);
      ReadSpreadsheet(folder / name, diagnostics);
      ASSERT_EQ(diagnostics.WarningCount(), warns ? 1u : 0u);
      if (!warns) continue;
      const Diagnostic& warning = diagnostics.All()[0];
      EXPECT_NE(warning.message.find(kRatio), std::string::npos);
      EXPECT_EQ(warning.place.line, 2);
      EXPECT_EQ(warning.place.column, 1);
    }
  }
}

}  // namespace
}  // namespace himur::content::testing
