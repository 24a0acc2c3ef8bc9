// The hostile files: each a few kilobytes (up to the 64 MiB the tool reads for the CSV ones,
// which do not compress), each standing for a way a stranger's file could take all memory,
// all time or a terminal's whole scrollback.
#include "hostile_sheets.h"

#include <string_view>

#include "zip_bytes.h"

namespace himur::testing {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelations =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kXmlStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A quiz's header row in XLSX, inline strings in columns A to D.
const std::string kXlsxHeader =
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>subject</t></is></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>level</t></is></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><t>question</t></is></c>"
    "<c r=\"D1\" t=\"inlineStr\"><is><t>answer</t></is></c></row>";

std::string WorkbookPart(size_t sheets, bool oneTarget) {
  std::string xml =
      kXmlStart + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations + "\"><sheets>";
  for (size_t i = 1; i <= sheets; ++i) {
    const std::string n = std::to_string(i);
    const std::string relation = oneTarget ? "1" : n;
    xml += "<sheet name=\"s" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + relation + "\"/>";
  }
  return xml + "</sheets></workbook>";
}

std::string RelationsPart(size_t sheets) {
  std::string xml = kXmlStart +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                    "relationships\">";
  for (size_t i = 1; i <= sheets; ++i) {
    const std::string n = std::to_string(i);
    xml += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelations +
           "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  return xml + "</Relationships>";
}

Pieces SheetPart(Pieces rows) {
  rows.insert(rows.begin(), {kXmlStart + "<worksheet xmlns=\"" + kMain + "\"><sheetData>"});
  rows.push_back({"</sheetData></worksheet>"});
  return rows;
}

// An XLSX file of one sheet (rows as pieces) and, when given, shared strings.
std::string Xlsx(Pieces rows, Pieces sharedStrings = {}) {
  std::vector<ZipEntry> entries = {
      {"xl/workbook.xml", {{WorkbookPart(1, false)}}},
      {"xl/_rels/workbook.xml.rels", {{RelationsPart(1)}}},
      {"xl/worksheets/sheet1.xml", SheetPart(std::move(rows))},
  };
  if (!sharedStrings.empty()) {
    sharedStrings.insert(sharedStrings.begin(), {kXmlStart + "<sst xmlns=\"" + kMain + "\">"});
    sharedStrings.push_back({"</sst>"});
    entries.push_back({"xl/sharedStrings.xml", std::move(sharedStrings)});
  }
  return ZipBytes(entries);
}

const std::string kOdsStart =
    kXmlStart +
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
    "<office:spreadsheet><table:table table:name=\"quiz\">";
const std::string kOdsEnd =
    "</table:table></office:spreadsheet></office:body>"
    "</office:document-content>";

std::string OdsCell(std::string_view text) {
  return "<table:table-cell><text:p>" + std::string(text) + "</text:p></table:table-cell>";
}

const std::string kOdsHeader = "<table:table-row>" + OdsCell("subject") + OdsCell("level") +
                               OdsCell("question") + OdsCell("answer") + "</table:table-row>";

// An ODS file whose table holds the header row, then `rows`.
std::string Ods(Pieces rows) {
  rows.insert(rows.begin(), {kOdsStart + kOdsHeader});
  rows.push_back({kOdsEnd});
  return ZipBytes({{"mimetype", {{"application/vnd.oasis.opendocument.spreadsheet"}}, false},
                   {"content.xml", std::move(rows)}});
}

std::string QuestionRowOds(std::string_view question) {
  return "<table:table-row>" + OdsCell("a") + OdsCell("1") + OdsCell(question) + OdsCell("b") +
         "</table:table-row>";
}

// --- The memory bombs --------------------------------------------------------------------

// 400 runs of 2^20 spaces in one cell: 400 MiB of text from a few hundred bytes.
std::string OdsSpacesRepeated() {
  return Ods({{"<table:table-row>" + OdsCell("a") + OdsCell("1") + "<table:table-cell><text:p>x"},
              {"<text:s text:c=\"1048576\"/>", 400},
              {"x</text:p></table:table-cell>" + OdsCell("b") + "</table:table-row>"}});
}

// One shared string of 1 MiB shown by 10,000 cells.
std::string XlsxSharedStringInManyCells() {
  return Xlsx({{kXlsxHeader},
               {"<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c>"
                "<c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>b</t></is></c></row>",
                10000}},
              {{"<si><t>"}, {std::string(1024, 'q'), 1024}, {"</t></si>"}});
}

// Entities that expand to gigabytes, declared after 200 MiB of white space, so that the
// ratio of expansion to input stays small.
std::string XlsxEntitiesAfterPadding() {
  std::string dtd = "<!DOCTYPE sst [<!ENTITY a \"" + std::string(1000, 'a') + "\">";
  std::string previous = "a";
  for (const char name : std::string_view("bcdefgh")) {
    dtd += std::string("<!ENTITY ") + name + " \"";
    for (int i = 0; i < 10; ++i) dtd += "&" + previous + ";";
    dtd += "\">";
    previous = std::string(1, name);
  }
  dtd += "]>";
  return ZipBytes(
      {{"xl/workbook.xml", {{WorkbookPart(1, false)}}},
       {"xl/_rels/workbook.xml.rels", {{RelationsPart(1)}}},
       {"xl/worksheets/sheet1.xml", SheetPart({{kXlsxHeader}})},
       {"xl/sharedStrings.xml",
        {{kXmlStart}, {std::string(kMiB, ' '), 200}, {dtd}, {"<sst><si><t>&h;</t></si></sst>"}}}});
}

// The same entities with nothing before them.
std::string XlsxEntities() {
  return ZipBytes({{"xl/workbook.xml", {{WorkbookPart(1, false)}}},
                   {"xl/_rels/workbook.xml.rels", {{RelationsPart(1)}}},
                   {"xl/worksheets/sheet1.xml",
                    {{kXmlStart +
                      "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                      "<worksheet xmlns=\"" +
                      kMain + "\"><sheetData>" + kXlsxHeader + "</sheetData></worksheet>"}}}});
}

// One cell of `mebibytes` MiB.
std::string OdsHugeCell(uint64_t mebibytes) {
  return Ods({{"<table:table-row>" + OdsCell("a") + OdsCell("1") + "<table:table-cell><text:p>"},
              {std::string(kMiB, 'q'), mebibytes},
              {"</text:p></table:table-cell>" + OdsCell("b") + "</table:table-row>"}});
}

// `count` empty shared strings.
std::string XlsxEmptySharedStrings(uint64_t count) {
  return Xlsx({{kXlsxHeader}}, {{"<si/>", count}});
}

// 2,000 sheets that all name the one part of 4 MiB.
std::string XlsxSheetsOfOnePart() {
  return ZipBytes({{"xl/workbook.xml", {{WorkbookPart(2000, true)}}},
                   {"xl/_rels/workbook.xml.rels", {{RelationsPart(1)}}},
                   {"xl/worksheets/sheet1.xml",
                    SheetPart({{kXlsxHeader},
                               {"<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>", 100000}})}});
}

// 8 million elements, each inside the one before.
std::string XlsxDeepNesting() {
  return Xlsx({{kXlsxHeader}, {"<row>"}, {"<x>", 8'000'000}, {"</x>", 8'000'000}, {"</row>"}});
}

// --- Members that lie about their size ----------------------------------------------------

// A member that declares 10 GiB (ZIP64).
std::string ZipMemberOf10GiB() {
  return ZipBytes({{"mimetype", {{"application/vnd.oasis.opendocument.spreadsheet"}}, false},
                   {"content.xml", {{kOdsStart + kOdsHeader + kOdsEnd}}, true, 10 * (kMiB << 10)}});
}

// A member that declares 256 MiB and holds as much.
std::string ZipMemberOf256MiB() {
  return Ods({{"<table:table-row>" + OdsCell("a") + "</table:table-row>"},
              {"<!--" + std::string(kMiB - 7, ' ') + "-->", 256}});
}

// A member that declares 1 KiB and inflates to 100 MiB.
std::string ZipMemberBeyondItsSize() {
  return ZipBytes(
      {{"mimetype", {{"application/vnd.oasis.opendocument.spreadsheet"}}, false},
       {"content.xml", {{kOdsStart}, {std::string(kMiB, ' '), 100}, {kOdsEnd}}, true, 1024}});
}

// Twelve sheet parts whose directory entries all point at one deflated stream of 60 MiB.
std::string XlsxEntriesSharingOneStream() {
  std::vector<ZipEntry> entries = {{"xl/workbook.xml", {{WorkbookPart(12, false)}}},
                                   {"xl/_rels/workbook.xml.rels", {{RelationsPart(12)}}}};
  entries.push_back(
      {"xl/worksheets/sheet1.xml", SheetPart({{kXlsxHeader}, {std::string(kMiB, ' '), 60}})});
  for (int i = 2; i <= 12; ++i) {
    entries.push_back(
        {"xl/worksheets/sheet" + std::to_string(i) + ".xml", {}, true, std::nullopt, size_t{2}});
  }
  return ZipBytes(entries);
}

// A tag of 64 MiB: one attribute holding nearly all of it.
std::string XlsxLongTag() {
  return Xlsx({{kXlsxHeader}, {"<row spans=\""}, {std::string(kMiB, 'x'), 63}, {"\"/>"}});
}

// --- Message floods -----------------------------------------------------------------------

// 2 million cells to the right of the table's four columns.
std::string XlsxCellsOutsideTheTable() {
  std::string row =
      "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c>"
      "<c t=\"inlineStr\"><is><t>q</t></is></c><c t=\"inlineStr\"><is><t>b</t>"
      "</is></c>";
  for (int i = 0; i < 16; ++i) row += "<c><v>7</v></c>";
  return Xlsx({{kXlsxHeader}, {row + "</row>", 125000}});
}

// 40,000 rows of cells outside the table, which are passed over, each with a level that is no
// level: fewer than the cells a workbook may hold, so each row is an error, and the errors are
// cut short.
std::string XlsxSomeCellsOutsideTheTable() {
  std::string row =
      "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c t=\"inlineStr\"><is><t>x</t></is></c>"
      "<c t=\"inlineStr\"><is><t>q</t></is></c><c t=\"inlineStr\"><is><t>b</t>"
      "</is></c><c><v>7</v></c></row>";
  return Xlsx({{kXlsxHeader}, {row, 40000}});
}

// A grid of 1024 x 1024 cells from one repeated row of one repeated cell.
std::string OdsRepeatedGrid() {
  return Ods(
      {{"<table:table-row table:number-rows-repeated=\"1024\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"><text:p>x</text:p></table:table-cell>"
        "</table:table-row>"}});
}

// --- Number styles that cost work in every cell ---------------------------------------

// An ODS file whose automatic styles are `styles` (data styles and the cell styles that name
// them) and whose table holds the header row, then `rows`.
std::string OdsWithStyles(Pieces styles, Pieces rows) {
  Pieces pieces = {{kXmlStart +
                    "<office:document-content "
                    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
                    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\">"
                    "<office:automatic-styles>"}};
  pieces.insert(pieces.end(), styles.begin(), styles.end());
  pieces.push_back(
      {"</office:automatic-styles><office:body><office:spreadsheet>"
       "<table:table table:name=\"quiz\">" +
       kOdsHeader});
  pieces.insert(pieces.end(), rows.begin(), rows.end());
  pieces.push_back({kOdsEnd});
  return ZipBytes({{"mimetype", {{"application/vnd.oasis.opendocument.spreadsheet"}}, false},
                   {"content.xml", std::move(pieces)}});
}

}  // namespace

std::string OdsConditionsInCells(uint64_t conditions, uint64_t rows) {
  return OdsWithStyles(
      {{"<number:number-style style:name=\"N\"><number:number number:decimal-places=\"2\"/>"},
       {"<style:map style:condition=\"value()&lt;-0.000000000000000001\" "
        "style:apply-style-name=\"N\"/>",
        conditions},
       {"</number:number-style>"
        "<style:style style:name=\"c\" style:family=\"table-cell\" "
        "style:data-style-name=\"N\"/>"}},
      {{"<table:table-row>" + OdsCell("a") +
            "<table:table-cell table:style-name=\"c\" office:value-type=\"float\" "
            "office:value=\"1.5\"/>" +
            OdsCell("q") + OdsCell("b") + "</table:table-row>",
        rows}});
}

std::string OdsDateLiteralInCells(uint64_t literalBytes, uint64_t rows) {
  return OdsWithStyles(
      {{"<number:date-style style:name=\"D\"><number:day/><number:text>"},
       {std::string(1024, 'x'), literalBytes / 1024},
       {"</number:text><number:month/></number:date-style>"
        "<style:style style:name=\"d\" style:family=\"table-cell\" "
        "style:data-style-name=\"D\"/>"}},
      {{"<table:table-row>" + OdsCell("a") + OdsCell("x") +
            "<table:table-cell table:style-name=\"d\" office:value-type=\"date\" "
            "office:date-value=\"2024-03-04\"><text:p>4/3</text:p></table:table-cell>" +
            OdsCell("b") + "</table:table-row>",
        rows}});
}

namespace {

// --- Counters that overflow ---------------------------------------------------------------

// The last row number an int holds, then a row that counts on from it.
std::string XlsxRowCounterOverflow() {
  const std::string row =
      "<c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c>"
      "<c t=\"inlineStr\"><is><t>q</t></is></c>"
      "<c t=\"inlineStr\"><is><t>b</t></is></c></row>";
  return Xlsx({{kXlsxHeader}, {"<row r=\"2147483647\">" + row}, {"<row>" + row}});
}

// 2,100 rows each repeated 2^20 times, then a question.
std::string OdsRowRepeatOverflow() {
  return Ods({{"<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell/>"
               "</table:table-row>",
               2100},
              {QuestionRowOds("q")}});
}

// 2,100 empty cells each repeated 2^20 times, then a cell with text.
std::string OdsColumnRepeatOverflow() {
  return Ods({{"<table:table-row>"},
              {"<table:table-cell table:number-columns-repeated=\"1048576\"/>", 2100},
              {OdsCell("x") + "</table:table-row>"}});
}

// --- Merged cells --------------------------------------------------------------------------

// One cell with text merged down to the last row a sheet has: a million cells from a few
// hundred bytes.
std::string XlsxMergeBomb() {
  return Xlsx({{kXlsxHeader},
               {"<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
                "</sheetData><mergeCells><mergeCell ref=\"A2:XFD1048576\"/></mergeCells>"
                "<sheetData>"}});
}

// A cell with text spanning a million rows.
std::string OdsMergeBomb() {
  return Ods(
      {{"<table:table-row><table:table-cell table:number-rows-spanned=\"1000000\">"
        "<text:p>a</text:p></table:table-cell></table:table-row>"}});
}

// A cell with text spanning more rows than any counter holds.
std::string OdsMergeBeyondTheSheet() {
  return Ods(
      {{"<table:table-row><table:table-cell "
        "table:number-rows-spanned=\"99999999999999999999999\"><text:p>a</text:p>"
        "</table:table-cell></table:table-row>"}});
}

// Millions of small merged areas, each a few bytes of markup.
std::string XlsxManyMerges() {
  return Xlsx({{kXlsxHeader},
               {"</sheetData><mergeCells>"},
               {"<mergeCell ref=\"E5:F5\"/>", 1'000'000},
               {"</mergeCells><sheetData>"}});
}

// --- CSV, which does not compress ---------------------------------------------------------

std::string CsvManyRows() {
  return Joined({{"subject,level,question,answer\r\n"}, {"a,1,q,b\r\n", 300000}});
}

// A quoted cell of 500,000 short lines: every line is short, the cell is not.
std::string CsvCellOfManyLines() {
  return Joined({{"subject,level,question,answer\r\na,1,\""}, {"q\n", 500000}, {"\",b\r\n"}});
}

// Nearly 64 MiB of Windows-1255 Hebrew, twice as large read as UTF-8.
std::string CsvInWindows1255() {
  const std::string row = std::string("\xE0,1,") + std::string(100, '\xE1') + ",\xE2\r\n";
  return Joined({{"subject,level,question,answer\r\n"}, {row, (64 * kMiB - 64) / row.size()}});
}

// Nearly 64 MiB of UTF-16 "Unicode text": as large read as UTF-8, and far more cells than a
// workbook may hold.
std::string TsvInUtf16() {
  std::string row;
  for (const char c : std::string("a\t1\t") + std::string(100, 'q') + "\tb\r\n") {
    row += c;
    row += '\0';
  }
  return Joined({{"\xFF\xFE"}, {row, (64 * kMiB - 64) / row.size()}});
}

}  // namespace

const std::vector<HostileSheet>& HostileSheets() {
  static const std::vector<HostileSheet> kSheets = {
      {"ods_spaces_repeated", "quiz.ods", "more than 16384 bytes", OdsSpacesRepeated},
      {"xlsx_shared_string_in_many_cells", "quiz.xlsx", "more than 16384 bytes",
       XlsxSharedStringInManyCells},
      {"xlsx_entities_after_padding", "quiz.xlsx", "too large", XlsxEntitiesAfterPadding},
      {"xlsx_entities", "quiz.xlsx", "document type declaration", XlsxEntities},
      {"ods_cell_of_200_mib", "quiz.ods", "too large", [] { return OdsHugeCell(200); }},
      {"ods_cell_of_60_mib", "quiz.ods", "more than 16384 bytes", [] { return OdsHugeCell(60); }},
      {"xlsx_50m_empty_shared_strings", "quiz.xlsx", "too large",
       [] { return XlsxEmptySharedStrings(50'000'000); }},
      {"xlsx_12m_empty_shared_strings", "quiz.xlsx", "shared strings",
       [] { return XlsxEmptySharedStrings(12'000'000); }},
      {"xlsx_sheets_of_one_part", "quiz.xlsx", "a part of its own", XlsxSheetsOfOnePart},
      {"xlsx_deep_nesting", "quiz.xlsx", "nested more than", XlsxDeepNesting},
      {"zip_member_of_10_gib", "quiz.ods", "too large", ZipMemberOf10GiB},
      {"zip_member_of_256_mib", "quiz.ods", "too large", ZipMemberOf256MiB},
      {"zip_member_beyond_its_size", "quiz.ods", "the size it declares", ZipMemberBeyondItsSize},
      {"xlsx_entries_sharing_one_stream", "quiz.xlsx", "in all", XlsxEntriesSharingOneStream},
      {"xlsx_long_tag", "quiz.xlsx", "longer than", XlsxLongTag},
      {"xlsx_cells_outside_the_table", "quiz.xlsx", "cells with text", XlsxCellsOutsideTheTable},
      {"xlsx_some_cells_outside_the_table", "quiz.xlsx", "is neither a whole number",
       XlsxSomeCellsOutsideTheTable, 20},
      {"ods_repeated_grid", "quiz.ods", "cells with text", OdsRepeatedGrid},
      // Small enough to seed the fuzzer.
      {"ods_many_conditions_many_cells", "quiz.ods", "is neither a whole number",
       [] { return OdsConditionsInCells(100'000, 10'000); }, 20},
      {"ods_long_date_literal_many_cells", "quiz.ods", "is neither a whole number",
       [] { return OdsDateLiteralInCells(4 * kMiB, 20'000); }, 20},
      {"xlsx_row_counter_overflow", "quiz.xlsx", "beyond row", XlsxRowCounterOverflow},
      {"ods_row_repeat_overflow", "quiz.ods", "beyond row", OdsRowRepeatOverflow},
      {"ods_column_repeat_overflow", "quiz.ods", "beyond column", OdsColumnRepeatOverflow},
      {"xlsx_merge_bomb", "quiz.xlsx", "cells with text", XlsxMergeBomb},
      {"ods_merge_bomb", "quiz.ods", "cells with text", OdsMergeBomb},
      {"ods_merge_beyond_the_sheet", "quiz.ods", "beyond row", OdsMergeBeyondTheSheet},
      {"xlsx_many_merges", "quiz.xlsx", "merged cells", XlsxManyMerges},
      {"csv_many_rows", "quiz.csv", "cells with text", CsvManyRows},
      {"csv_cell_of_many_lines", "quiz.csv", "more than 16384 bytes", CsvCellOfManyLines},
      {"csv_in_windows1255_of_64_mib", "quiz.csv", "larger than 64 MiB", CsvInWindows1255},
      {"tsv_in_utf16_of_64_mib", "quiz.txt", "cells with text", TsvInUtf16},
  };
  return kSheets;
}

}  // namespace himur::testing
