// Reading content.xml of an ODS file as it is inflated: tables, rows and cells with their
// repeat counts, the paragraphs of a cell joined by line breaks and white space as ODF defines
// it; and writing a minimal ODS file with the same structure.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "messages/message.h"
#include "sheets/cell_display.h"
#include "sheets/number_format.h"
#include "sheets/ods_styles.h"
#include "sheets/workbook_builder.h"
#include "sheets/workbook_dates.h"
#include "sheets/xml_archive.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_workbooks.h"
#include "visual/xml_text.h"

namespace himur::content {
namespace {

// A repeat count: at least 1; a count beyond any sheet saturates and is refused where it
// would place text beyond the sheet.
int64_t RepeatCount(const XmlAttributes& attributes, std::string_view name) {
  return std::max<int64_t>(CountIn(AttributeValue(attributes, name), 1), 1);
}

// A cell's value as office:value-type and its value attribute write it.
struct CellValue {
  std::string type;  // float, percentage, currency, date, time, boolean, string, or empty
  std::string raw;   // as the file writes it
  std::optional<double> number;  // a date or a time as its serial of DateSystem::kOds
};

CellValue ValueOf(const XmlAttributes& attributes) {
  CellValue value{std::string(AttributeValue(attributes, "value-type")), {}, std::nullopt};
  if (value.type == "date") {
    value.raw = AttributeValue(attributes, "date-value");
    value.number = SerialOfIsoDate(value.raw);
  } else if (value.type == "time") {
    value.raw = AttributeValue(attributes, "time-value");
    value.number = DaysOfIsoDuration(value.raw);
  } else if (value.type == "boolean") {
    value.raw = AttributeValue(attributes, "boolean-value");
  } else if (value.type == "string") {
    value.raw = AttributeValue(attributes, "string-value");
  } else {
    value.raw = AttributeValue(attributes, "value");
    value.number = NumberOfText(value.raw);
  }
  return value;
}

class ContentHandler : public XmlHandler {
 public:
  ContentHandler(WorkbookBuilder& workbook, OdsStylesHandler& styles, const WorkbookDates& dates)
      : workbook_(workbook), styles_(styles), dates_(dates) {}

  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (!inCell_) styles_.Start(name, attributes);
    if (name == "table") {
      workbook_.StartSheet(std::string(AttributeValue(attributes, "name")));
      nextRow_ = 1;
    } else if (name == "table-row") {
      rowRepeat_ = RepeatCount(attributes, "number-rows-repeated");
      workbook_.StartRow(nextRow_);
      column_ = 0;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      StartCell(attributes);
    } else if (!inCell_ || skipped_ > 0) {
      return;
    } else if (name == "p") {
      if (paragraphs_++ > 0) Grown(text_.Append("\n"));
      lastWasSpace_ = true;  // white space at the start of a paragraph is dropped
    } else if (name == "s") {
      Grown(text_.Append(RepeatCount(attributes, "c"), ' '));
      lastWasSpace_ = false;
    } else if (name == "tab") {
      Grown(text_.Append("\t"));
    } else if (name == "line-break") {
      Grown(text_.Append("\n"));
    } else if (name == "annotation" || name == "note") {
      ++skipped_;  // a comment on the cell is not its text
    }
  }

  void End(std::string_view name) override {
    if (!inCell_) styles_.End(name);
    if (name == "annotation" || name == "note") {
      if (skipped_ > 0) --skipped_;
    } else if ((name == "table-cell" || name == "covered-table-cell") && inCell_) {
      EndCell();
    } else if (name == "table-row") {
      workbook_.EndRow(rowRepeat_);
      nextRow_ = SaturatedSum(nextRow_, rowRepeat_);
    }
  }

  void Text(std::string_view text) override {
    if (!inCell_) styles_.Text(text);
    if (!inCell_ || skipped_ > 0 || paragraphs_ == 0) return;
    std::string collapsed;
    for (const char c : text) {
      const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      if (space && lastWasSpace_) continue;
      collapsed += space ? ' ' : c;
      lastWasSpace_ = space;
    }
    Grown(text_.Append(collapsed));
  }

  bool Stopped() const override { return workbook_.Stopped(); }

 private:
  void StartCell(const XmlAttributes& attributes) {
    inCell_ = true;
    cellRepeat_ = RepeatCount(attributes, "number-columns-repeated");
    rowsSpanned_ = RepeatCount(attributes, "number-rows-spanned");
    columnsSpanned_ = RepeatCount(attributes, "number-columns-spanned");
    style_ = AttributeValue(attributes, "style-name");
    value_ = ValueOf(attributes);
    // A formula's error: marked so by some writers, by its text alone by others.
    formula_ = !AttributeValue(attributes, "formula").empty();
    markedError_ = false;
    for (const auto& [attribute, value] : attributes) {
      if (attribute == "value-type" && value == "error") markedError_ = true;
    }
    number_ = value_.type == "float";
    text_.Clear();
    paragraphs_ = 0;
    skipped_ = 0;
  }

  // A cell whose text has grown too long ends the reading at once.
  void Grown(bool appended) {
    if (!appended) workbook_.TooLongCell(SaturatedSum(column_, 1));
  }

  // A repeated cell that holds text stands for that many cells with the same text.
  void EndCell() {
    inCell_ = false;
    const int64_t column = SaturatedSum(column_, 1);
    column_ = SaturatedSum(column_, cellRepeat_);
    // Trailing white space of a paragraph collapses away too.
    std::string text = text_.Take();
    while (!text.empty() && text.back() == ' ' && lastWasSpace_) text.pop_back();
    if (text.empty()) {
      AddValue(column);
    } else if (markedError_ || (formula_ && IsErrorText(text))) {
      AddErrorValue(workbook_, column, text);
    } else {
      if ((value_.type == "date" || value_.type == "time") && value_.number) {
        WarnOfTypedRatio(workbook_, column, styles_.CodeFor(style_, *value_.number), *value_.number,
                         dates_, text);
      }
      workbook_.AddCell(column, std::move(text), number_, cellRepeat_);
    }
    if (rowsSpanned_ > 1 || columnsSpanned_ > 1) {
      workbook_.Merge(nextRow_, column, rowsSpanned_, columnsSpanned_);
    }
  }

  // A cell with a value and no paragraph: its display worked out from its data style.
  void AddValue(int64_t column) {
    if (value_.type == "boolean") {
      const bool yes = value_.raw == "true" || value_.raw == "1";
      return workbook_.AddCell(column, yes ? "TRUE" : "FALSE", false, cellRepeat_);
    }
    if (value_.type == "string") return workbook_.AddCell(column, value_.raw, false, cellRepeat_);
    if (!value_.number) return workbook_.AddCell(column, value_.raw, number_, cellRepeat_);
    AddShownNumber(workbook_, column, *value_.number, value_.raw,
                   styles_.CodeFor(style_, *value_.number), dates_);
  }

  WorkbookBuilder& workbook_;
  OdsStylesHandler& styles_;
  const WorkbookDates& dates_;
  int64_t nextRow_ = 1;
  int64_t rowRepeat_ = 1;
  int64_t column_ = 0;
  int64_t cellRepeat_ = 1;
  int64_t rowsSpanned_ = 1;
  int64_t columnsSpanned_ = 1;
  std::string style_;
  CellValue value_;
  bool formula_ = false;
  bool markedError_ = false;
  bool inCell_ = false;
  bool number_ = false;
  int paragraphs_ = 0;
  int skipped_ = 0;
  bool lastWasSpace_ = true;
  GrowingText text_;
};

}  // namespace

Workbook ReadOds(const std::filesystem::path& path, const std::string& file,
                 Diagnostics& diagnostics) {
  XmlArchive archive(path, file, diagnostics);
  WorkbookBuilder workbook(file, diagnostics);
  OdsStylesHandler styles;
  archive.Parse("styles.xml", styles, nullptr);
  SavedYearsHandler saved;
  WorkbookDates dates{DateSystem::kOds, {}};
  if (archive.ParseIfSound(kOdsMetadataPart, saved)) dates.savedYears = std::move(saved.years);
  ContentHandler handler(workbook, styles, dates);
  archive.Parse("content.xml", handler, MessageKey("not an ODS spreadsheet: {1} is missing"));
  if (archive.Failed()) return {};
  return workbook.Take();
}

namespace {

constexpr const char* kMimeType = "application/vnd.oasis.opendocument.spreadsheet";

constexpr const char* kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>";

// Right-to-left tables, column widths, and every cell formatted as text (the data style N1),
// so that what is typed into a column stays as typed ("3/4" stays 3/4, not a date); the
// header cells bold.
constexpr const char* kContentStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
    "office:version=\"1.2\"><office:automatic-styles>"
    "<number:text-style style:name=\"N1\"><number:text-content/></number:text-style>"
    "<style:style style:name=\"ta1\" style:family=\"table\">"
    "<style:table-properties table:display=\"true\" style:writing-mode=\"rl-tb\"/></style:style>"
    "<style:style style:name=\"co1\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"3.5cm\"/></style:style>"
    "<style:style style:name=\"co2\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"1.6cm\"/></style:style>"
    "<style:style style:name=\"co3\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"9cm\"/></style:style>"
    "<style:style style:name=\"co4\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"4cm\"/></style:style>"
    "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N1\">"
    "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"ce2\" style:family=\"table-cell\" "
    "style:data-style-name=\"N1\"/>"
    "</office:automatic-styles><office:body><office:spreadsheet>";

// The paragraph of a cell, with runs of spaces and tabs written as ODF keeps them.
std::string Paragraph(std::string_view text) {
  std::string xml = "<text:p>";
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\t') {
      xml += "<text:tab/>";
      ++i;
      continue;
    }
    if (text[i] != ' ') {
      const size_t end = std::min(text.find_first_of(" \t", i), text.size());
      xml += EscapeXml(text.substr(i, end - i));
      i = end;
      continue;
    }
    size_t end = text.find_first_not_of(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const size_t run = end - i;
    // One space between words is plain; a run, or a space at either end, is <text:s>.
    if (run == 1 && i > 0 && end < text.size()) {
      xml += ' ';
    } else {
      xml += "<text:s text:c=\"" + std::to_string(run) + "\"/>";
    }
    i = end;
  }
  return xml + "</text:p>";
}

// The rows and columns a written table formats as text, its cells and the empty ones around
// them: room for a thousand questions. (A spreadsheet program gives the columns' own format
// only to the rows that a file holds.)
constexpr int kFormattedRows = 1000;
constexpr int kFormattedColumns = 16;
constexpr std::string_view kTextCell = " table:style-name=\"ce2\"";
constexpr std::string_view kHeaderCell = " table:style-name=\"ce1\"";

std::string CellXml(const SheetCell& cell, bool header) {
  const std::string style(header ? kHeaderCell : kTextCell);
  if (cell.number) {
    return "<table:table-cell" + style + " office:value-type=\"float\" office:value=\"" +
           EscapeXml(cell.text) + "\">" + Paragraph(cell.text) + "</table:table-cell>";
  }
  return "<table:table-cell" + style + " office:value-type=\"string\">" + Paragraph(cell.text) +
         "</table:table-cell>";
}

std::string EmptyCells(int count) {
  if (count <= 0) return {};
  const std::string cell = "<table:table-cell" + std::string(kTextCell);
  if (count == 1) return cell + "/>";
  return cell + " table:number-columns-repeated=\"" + std::to_string(count) + "\"/>";
}

std::string EmptyRows(int count) {
  if (count <= 0) return {};
  const std::string repeated =
      count == 1 ? "" : " table:number-rows-repeated=\"" + std::to_string(count) + "\"";
  return "<table:table-row" + repeated + ">" + EmptyCells(kFormattedColumns) + "</table:table-row>";
}

std::string TableXml(const Sheet& sheet) {
  std::string xml = "<table:table table:name=\"" + EscapeXml(sheet.name) +
                    "\" table:style-name=\"ta1\">"
                    "<table:table-column table:style-name=\"co1\" "
                    "table:default-cell-style-name=\"ce2\"/>"
                    "<table:table-column table:style-name=\"co2\" "
                    "table:default-cell-style-name=\"ce2\"/>"
                    "<table:table-column table:style-name=\"co3\" "
                    "table:default-cell-style-name=\"ce2\"/>"
                    "<table:table-column table:style-name=\"co4\" "
                    "table:number-columns-repeated=\"" +
                    std::to_string(kFormattedColumns - 3) +
                    "\" table:default-cell-style-name=\"ce2\"/>";
  int rowNumber = 0;
  for (const auto& row : sheet.rows) {
    xml += EmptyRows(row.number - rowNumber - 1);
    xml += "<table:table-row>";
    int column = 1;
    for (const auto& cell : row.cells) {
      xml += EmptyCells(cell.column - column) + CellXml(cell, row.number == 1);
      column = cell.column + 1;
    }
    xml += EmptyCells(kFormattedColumns + 1 - column) + "</table:table-row>";
    rowNumber = row.number;
  }
  xml += EmptyRows(std::max(kFormattedRows - rowNumber, rowNumber == 0 ? 1 : 0));
  return xml + "</table:table>";
}

}  // namespace

std::string OdsBytes(const Workbook& workbook, const Place& place, Diagnostics& diagnostics) {
  std::string content = kContentStart;
  for (const auto& sheet : workbook.sheets) content += TableXml(sheet);
  content += "</office:spreadsheet></office:body></office:document-content>";
  return ZipArchiveBytes({{"mimetype", kMimeType, true},
                          {"META-INF/manifest.xml", kManifest},
                          {"content.xml", content}},
                         place, diagnostics);
}

}  // namespace himur::content
