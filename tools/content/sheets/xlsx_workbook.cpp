// Reading an XLSX file: the workbook's sheet list, its relationships to the sheet parts, the
// shared strings, then every sheet's cells, each part once; writing one with inline strings.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "messages/message.h"
#include "sheets/cell_display.h"
#include "sheets/number_format.h"
#include "sheets/sheet_limits.h"
#include "sheets/workbook_builder.h"
#include "sheets/workbook_dates.h"
#include "sheets/xlsx_styles.h"
#include "sheets/xml_archive.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_workbooks.h"
#include "visual/xml_text.h"

namespace himur::content {
namespace {

struct SheetEntry {
  std::string name;
  std::string relation;
};

// A handler of one part of the workbook, whose problems stop the reading of `file`.
class PartHandler : public XmlHandler {
 public:
  PartHandler(WorkbookBuilder& workbook, const std::string& file)
      : workbook_(workbook), file_(file) {}
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
  bool Stopped() const override { return workbook_.Stopped(); }

 protected:
  WorkbookBuilder& workbook_;
  const std::string& file_;
};

// The sheets the workbook lists, at most as many as a workbook may hold.
class WorkbookHandler : public PartHandler {
 public:
  using PartHandler::PartHandler;
  std::vector<SheetEntry> sheets;
  DateSystem dates = DateSystem::k1900;
  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "workbookPr") {
      const std::string_view date1904 = AttributeValue(attributes, "date1904");
      if (date1904 == "1" || date1904 == "true") dates = DateSystem::k1904;
    }
    if (name != "sheet") return;
    if (sheets.size() >= kSheetLimits.sheets) {
      return workbook_.Stop({file_, 0}, Message("more than {1} sheets; a sheet holds one subject, "
                                                "and the game counts {1} subjects at most",
                                                kSheetLimits.sheets));
    }
    sheets.push_back({std::string(AttributeValue(attributes, "name")),
                      std::string(AttributeValue(attributes, "id"))});
  }
};

// The workbook's relationships, no more than the archive's entries they could name.
class RelationsHandler : public PartHandler {
 public:
  using PartHandler::PartHandler;
  std::map<std::string, std::string> targets;
  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name != "Relationship") return;
    if (targets.size() >= kSheetLimits.entries) {
      return workbook_.Stop({file_, 0}, Message("xl/_rels/workbook.xml.rels holds more than {1} "
                                                "relationships, more than a zip has parts",
                                                kSheetLimits.entries));
    }
    targets[std::string(AttributeValue(attributes, "Id"))] =
        std::string(AttributeValue(attributes, "Target"));
  }
};

constexpr const char* kSharedStringsPart = "xl/sharedStrings.xml";

// Every <si> as the text of its <t> elements, leaving out phonetic runs (<rPh>); each is held
// once, and the cells that show it share it.
class SharedStringsHandler : public PartHandler {
 public:
  using PartHandler::PartHandler;
  std::vector<CellText> strings;

  void Start(std::string_view name, const XmlAttributes&) override {
    if (name == "si") StartString();
    if (name == "t") inText_ = true;
    if (name == "rPh") inPhonetic_ = true;
  }
  void End(std::string_view name) override {
    if (name == "t") inText_ = false;
    if (name == "rPh") inPhonetic_ = false;
    if (name == "si" && inString_) {
      inString_ = false;
      strings.push_back(text_.Take());
    }
  }
  void Text(std::string_view text) override {
    if (!inString_ || !inText_ || inPhonetic_ || text_.Append(text)) return;
    workbook_.Stop({file_, 0},
                   Message("{1}: shared string {2} holds more than {3} bytes of text; "
                           "no text of the game is that long",
                           kSharedStringsPart, strings.size() + 1, kSheetLimits.cellBytes));
  }

 private:
  void StartString() {
    if (strings.size() >= kSheetLimits.sharedStrings) {
      return workbook_.Stop({file_, 0}, Message("{1} holds more than {2} shared strings, more "
                                                "than the cells with text a workbook may hold",
                                                kSharedStringsPart, kSheetLimits.sharedStrings));
    }
    inString_ = true;
    text_.Clear();
  }

  GrowingText text_;
  bool inString_ = false;
  bool inText_ = false;
  bool inPhonetic_ = false;
};

// "C14" -> column 3; 0 when the reference has no letters or lies beyond the last column.
int64_t ColumnOfReference(std::string_view reference) {
  int64_t column = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    if (column > kSheetLimits.columns) return 0;
  }
  return column;
}

// "C14" -> row 14; 0 when the reference has no row.
int64_t RowOfReference(std::string_view reference) {
  const size_t digits = reference.find_first_of("0123456789");
  return digits == std::string_view::npos ? 0 : CountIn(reference.substr(digits), 0);
}

class SheetHandler : public XmlHandler {
 public:
  SheetHandler(WorkbookBuilder& workbook, const std::vector<CellText>& shared,
               const XlsxStylesHandler& styles, const WorkbookDates& dates)
      : workbook_(workbook), shared_(shared), styles_(styles), dates_(dates) {}

  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "row") {
      // A row without a number (or with none a row can have) follows the one before.
      const int64_t r = CountIn(AttributeValue(attributes, "r"), 0);
      rowNumber_ = r >= 1 ? r : SaturatedSum(rowNumber_, 1);
      workbook_.StartRow(rowNumber_);
      column_ = 0;
    } else if (name == "c") {
      const int64_t column = ColumnOfReference(AttributeValue(attributes, "r"));
      column_ = column > 0 ? column : SaturatedSum(column_, 1);
      type_ = AttributeValue(attributes, "t");
      style_ = CountIn(AttributeValue(attributes, "s"), 0);
      value_.Clear();
    } else if (name == "v" || (name == "t" && type_ == "inlineStr")) {
      collecting_ = true;
    } else if (name == "mergeCell") {
      Merge(AttributeValue(attributes, "ref"));
    }
  }

  void End(std::string_view name) override {
    if (name == "v" || name == "t") collecting_ = false;
    if (name == "c") AddCell();
    if (name == "row") workbook_.EndRow();
  }

  void Text(std::string_view text) override {
    if (collecting_ && !value_.Append(text)) workbook_.TooLongCell(column_);
  }

  bool Stopped() const override { return workbook_.Stopped(); }

 private:
  void AddCell() {
    if (type_ == "s") {
      const int64_t index = CountIn(value_.Text(), -1);
      if (index >= 0 && static_cast<uint64_t>(index) < shared_.size()) {
        workbook_.AddCell(column_, shared_[static_cast<size_t>(index)]);
      }
    } else if (type_ == "b") {
      workbook_.AddCell(column_, value_.Text() == "1" ? "TRUE" : "FALSE");
    } else if (type_ == "e") {
      AddErrorValue(workbook_, column_, value_.Take());
    } else if (type_.empty() || type_ == "n") {
      AddNumber(value_.Take(), std::nullopt);
    } else if (type_ == "d") {
      AddDate();
    } else {
      workbook_.AddCell(column_, value_.Take());
    }
  }

  // A number as the cell's format shows it; `raw` as it is when it is not a number at all.
  void AddNumber(const std::string& raw, std::optional<double> value) {
    if (!value) value = NumberOfText(raw);
    if (!value) return workbook_.AddCell(column_, raw, true);
    AddShownNumber(workbook_, column_, *value, raw, styles_.CodeOf(style_), dates_);
  }

  // The serial of the workbook's system for an OpenDocument serial: 1904 counts 1462 days
  // later; 1900 counts its 29 February 1900, so its days before March 1900 are one less.
  double ExcelSerial(double odsSerial) const {
    if (dates_.system == DateSystem::k1904) return odsSerial - 1462;
    constexpr double kFirstOfMarch1900 = 61;
    return odsSerial < kFirstOfMarch1900 ? odsSerial - 1 : odsSerial;
  }

  // A date written as ISO 8601, shown through the cell's format as the serial it stands for.
  void AddDate() {
    const std::string raw = value_.Take();
    const auto serial = SerialOfIsoDate(raw);
    if (!serial) return workbook_.AddCell(column_, raw);
    AddNumber(raw, ExcelSerial(*serial));
  }

  // "C2:C6": the cells from C2 to C6 show as one.
  void Merge(std::string_view reference) {
    const size_t colon = reference.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view first = reference.substr(0, colon);
    const std::string_view last = reference.substr(colon + 1);
    const int64_t row = RowOfReference(first);
    const int64_t column = ColumnOfReference(first);
    const int64_t lastRow = RowOfReference(last);
    const int64_t lastColumn = ColumnOfReference(last);
    if (row < 1 || column < 1 || lastRow < row || lastColumn < column) return;
    workbook_.Merge(row, column, SaturatedSum(lastRow - row, 1), lastColumn - column + 1);
  }

  WorkbookBuilder& workbook_;
  const std::vector<CellText>& shared_;
  const XlsxStylesHandler& styles_;
  const WorkbookDates& dates_;
  int64_t rowNumber_ = 0;
  int64_t column_ = 0;
  int64_t style_ = 0;
  std::string type_;
  GrowingText value_;
  bool collecting_ = false;
};

// A part named relative to "xl/" (or from the root when it starts with "/").
std::string PartName(const std::string& target) {
  return target.starts_with('/') ? target.substr(1) : "xl/" + target;
}

constexpr const char* kMissingPart = MessageKey("not an XLSX workbook: {1} is missing");

}  // namespace

Workbook ReadXlsx(const std::filesystem::path& path, const std::string& file,
                  Diagnostics& diagnostics) {
  XmlArchive archive(path, file, diagnostics);
  WorkbookBuilder workbook(file, diagnostics);
  WorkbookHandler workbookPart(workbook, file);
  RelationsHandler relations(workbook, file);
  SharedStringsHandler shared(workbook, file);
  XlsxStylesHandler styles;
  archive.Parse("xl/workbook.xml", workbookPart, kMissingPart);
  archive.Parse("xl/_rels/workbook.xml.rels", relations, kMissingPart);
  archive.Parse(kSharedStringsPart, shared, nullptr);
  archive.Parse("xl/styles.xml", styles, nullptr);
  SavedYearsHandler saved;
  WorkbookDates dates{workbookPart.dates, {}};
  if (archive.ParseIfSound(kXlsxMetadataPart, saved)) dates.savedYears = std::move(saved.years);
  std::map<std::string, std::string> sheetOfPart;
  for (const auto& entry : workbookPart.sheets) {
    if (archive.Failed()) return {};
    const auto target = relations.targets.find(entry.relation);
    if (target == relations.targets.end()) {
      diagnostics.Error({file, 0},
                        Message("sheet \"{1}\" has no part in the workbook", entry.name));
      return {};
    }
    const std::string part = PartName(target->second);
    if (archive.WasParsed(part)) {
      const auto first = sheetOfPart.find(part);
      diagnostics.Error(
          {file, 0},
          first == sheetOfPart.end()
              ? Message("sheet \"{1}\" names the part {2}, which is read already; each sheet has "
                        "a part of its own",
                        entry.name, part)
              : Message("sheet \"{1}\" names the part {2}, which is read already for sheet "
                        "\"{3}\"; each sheet has a part of its own",
                        entry.name, part, first->second));
      return {};
    }
    sheetOfPart.emplace(part, entry.name);
    workbook.StartSheet(entry.name);
    SheetHandler sheet(workbook, shared.strings, styles, dates);
    archive.Parse(part, sheet, kMissingPart);
  }
  if (archive.Failed()) return {};
  return workbook.Take();
}

namespace {

constexpr const char* kContentTypesStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";

constexpr const char* kRootRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

// One font and its bold, one fill pair, one border, and the cell formats by kCellFormat: plain,
// bold, and both as text ("@", built-in format 49), so that a cell typed into a column keeps
// what was typed ("3/4" stays 3/4, not a date).
constexpr const char* kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Arial\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Arial\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs><cellXfs count=\"4\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" "
    "applyNumberFormat=\"1\"/>"
    "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
    "</cellStyles></styleSheet>";

constexpr const char* kSheetNamespaces =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

std::string WorkbookPart(const Workbook& workbook) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook " +
                    std::string(kSheetNamespaces) + "><sheets>";
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    xml += "<sheet name=\"" + EscapeXml(workbook.sheets[i].name) + "\" sheetId=\"" + n +
           "\" r:id=\"rId" + n + "\"/>";
  }
  return xml + "</sheets></workbook>";
}

std::string WorkbookRelations(const Workbook& workbook) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  size_t i = 0;
  for (; i < workbook.sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    xml += "<Relationship Id=\"rId" + n + "\" Type=\"" + type +
           "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + type +
         "styles\" Target=\"styles.xml\"/>";
  return xml + "</Relationships>";
}

// The indices of kStyles' cell formats that the writer uses.
constexpr const char* kTextFormat = "2";
constexpr const char* kBoldTextFormat = "3";

std::string CellXml(const SheetCell& cell, int row, bool header) {
  const std::string reference = ColumnName(cell.column) + std::to_string(row);
  const std::string style = std::string(" s=\"") + (header ? kBoldTextFormat : kTextFormat) + "\"";
  if (cell.number) {
    return "<c r=\"" + reference + "\"" + style + "><v>" + EscapeXml(cell.text) + "</v></c>";
  }
  return "<c r=\"" + reference + "\"" + style + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
         EscapeXml(cell.text) + "</t></is></c>";
}

std::string SheetPart(const Sheet& sheet) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet " +
      std::string(kSheetNamespaces) +
      "><sheetViews><sheetView rightToLeft=\"1\" workbookViewId=\"0\">"
      "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
      "state=\"frozen\"/></sheetView></sheetViews>"
      "<cols><col min=\"1\" max=\"1\" width=\"18\" customWidth=\"1\" style=\"" +
      kTextFormat + "\"/><col min=\"2\" max=\"2\" width=\"8\" customWidth=\"1\" style=\"" +
      kTextFormat + "\"/><col min=\"3\" max=\"3\" width=\"50\" customWidth=\"1\" style=\"" +
      kTextFormat + "\"/><col min=\"4\" max=\"16\" width=\"20\" customWidth=\"1\" style=\"" +
      kTextFormat + "\"/></cols><sheetData>";
  bool first = true;
  for (const auto& row : sheet.rows) {
    xml += "<row r=\"" + std::to_string(row.number) + "\">";
    for (const auto& cell : row.cells) xml += CellXml(cell, row.number, first);
    xml += "</row>";
    first = false;
  }
  return xml + "</sheetData></worksheet>";
}

}  // namespace

std::string XlsxBytes(const Workbook& workbook, const Place& place, Diagnostics& diagnostics) {
  std::string types = kContentTypesStart;
  std::vector<ZipMember> members;
  for (size_t i = 0; i < workbook.sheets.size(); ++i) {
    const std::string part = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
    types += "<Override PartName=\"/" + part +
             "\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    members.push_back({part, SheetPart(workbook.sheets[i])});
  }
  members.insert(members.begin(), {{"[Content_Types].xml", types + "</Types>"},
                                   {"_rels/.rels", kRootRelations},
                                   {"xl/workbook.xml", WorkbookPart(workbook)},
                                   {"xl/_rels/workbook.xml.rels", WorkbookRelations(workbook)},
                                   {"xl/styles.xml", kStyles}});
  return ZipArchiveBytes(members, place, diagnostics);
}

}  // namespace himur::content
