// Reading content.xml of an ODS file: tables, rows and cells with their repeat counts, the
// paragraphs of a cell joined by line breaks and white space as ODF defines it; and writing
// a minimal ODS file with the same structure.
#include <algorithm>
#include <vector>

#include "messages/message.h"
#include "sheets/xml_archive.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_workbooks.h"
#include "visual/xml_text.h"

namespace himur::content {
namespace {

constexpr int kLargestRepeat = 1 << 20;  // as many rows as a spreadsheet program has

int RepeatCount(const XmlAttributes& attributes, std::string_view name) {
  const std::string value(AttributeValue(attributes, name));
  const int count = value.empty() ? 1 : std::atoi(value.c_str());
  return std::clamp(count, 1, kLargestRepeat);
}

class ContentHandler : public XmlHandler {
 public:
  std::vector<Sheet> sheets;

  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "table") {
      sheets.push_back({std::string(AttributeValue(attributes, "name")), {}});
      row_ = 0;
    } else if (name == "table-row" && !sheets.empty()) {
      rowRepeat_ = RepeatCount(attributes, "number-rows-repeated");
      sheets.back().rows.push_back({row_ + 1, {}});
      column_ = 0;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      StartCell(attributes);
    } else if (!inCell_ || skipped_ > 0) {
      return;
    } else if (name == "p") {
      if (paragraphs_++ > 0) text_ += '\n';
      lastWasSpace_ = true;  // white space at the start of a paragraph is dropped
    } else if (name == "s") {
      text_.append(static_cast<size_t>(RepeatCount(attributes, "c")), ' ');
      lastWasSpace_ = false;
    } else if (name == "tab") {
      text_ += '\t';
    } else if (name == "line-break") {
      text_ += '\n';
    } else if (name == "annotation" || name == "note") {
      ++skipped_;  // a comment on the cell is not its text
    }
  }

  void End(std::string_view name) override {
    if (name == "annotation" || name == "note") {
      if (skipped_ > 0) --skipped_;
    } else if ((name == "table-cell" || name == "covered-table-cell") && inCell_) {
      EndCell();
    } else if (name == "table-row" && !sheets.empty()) {
      EndRow(sheets.back().rows);
    }
  }

  void Text(std::string_view text) override {
    if (!inCell_ || skipped_ > 0 || paragraphs_ == 0) return;
    for (const char c : text) {
      const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      if (space && lastWasSpace_) continue;
      text_ += space ? ' ' : c;
      lastWasSpace_ = space;
    }
  }

 private:
  void StartCell(const XmlAttributes& attributes) {
    inCell_ = true;
    cellRepeat_ = RepeatCount(attributes, "number-columns-repeated");
    number_ = AttributeValue(attributes, "value-type") == "float";
    text_.clear();
    paragraphs_ = 0;
    skipped_ = 0;
  }

  // An empty row is left out; a repeated row with text stands for that many equal rows.
  void EndRow(std::vector<SheetRow>& rows) {
    if (!rows.empty() && rows.back().cells.empty()) {
      rows.pop_back();
    } else {
      for (int i = 1; i < rowRepeat_ && i < 1024; ++i) {
        rows.push_back({row_ + 1 + i, rows.back().cells});
      }
    }
    row_ += rowRepeat_;
  }

  void EndCell() {
    inCell_ = false;
    // Trailing white space of a paragraph collapses away too.
    while (!text_.empty() && text_.back() == ' ' && lastWasSpace_) text_.pop_back();
    if (!text_.empty() && !sheets.empty() && !sheets.back().rows.empty()) {
      // A repeated cell that holds text is written once per column (rare, and small).
      auto& cells = sheets.back().rows.back().cells;
      for (int i = 0; i < cellRepeat_ && i < 1024; ++i) {
        cells.push_back({column_ + 1 + i, text_, number_});
      }
    }
    column_ += cellRepeat_;
  }

  int row_ = 0;
  int rowRepeat_ = 1;
  int column_ = 0;
  int cellRepeat_ = 1;
  bool inCell_ = false;
  bool number_ = false;
  int paragraphs_ = 0;
  int skipped_ = 0;
  bool lastWasSpace_ = true;
  std::string text_;
};

}  // namespace

Workbook ReadOds(const std::filesystem::path& path, const std::string& file,
                 Diagnostics& diagnostics) {
  XmlArchive archive(path, file, diagnostics);
  ContentHandler handler;
  archive.Parse("content.xml", handler, MessageKey("not an ODS spreadsheet: {1} is missing"));
  if (archive.Failed()) return {};
  return Workbook{std::move(handler.sheets)};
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

void WriteOds(const std::filesystem::path& path, const Workbook& workbook, const Place& place,
              Diagnostics& diagnostics) {
  std::string content = kContentStart;
  for (const auto& sheet : workbook.sheets) content += TableXml(sheet);
  content += "</office:spreadsheet></office:body></office:document-content>";
  WriteZip(path,
           {{"mimetype", kMimeType, true},
            {"META-INF/manifest.xml", kManifest},
            {"content.xml", content}},
           place, diagnostics);
}

}  // namespace himur::content
