// Reading an XLSX file: the workbook's sheet list, its relationships to the sheet parts, the
// shared strings, then every sheet's cells; writing one with inline strings.
#include <map>
#include <vector>

#include "messages/message.h"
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

class WorkbookHandler : public XmlHandler {
 public:
  std::vector<SheetEntry> sheets;
  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name != "sheet") return;
    sheets.push_back({std::string(AttributeValue(attributes, "name")),
                      std::string(AttributeValue(attributes, "id"))});
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
};

class RelationsHandler : public XmlHandler {
 public:
  std::map<std::string, std::string> targets;
  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name != "Relationship") return;
    targets[std::string(AttributeValue(attributes, "Id"))] =
        std::string(AttributeValue(attributes, "Target"));
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
};

// Every <si> as the text of its <t> elements, leaving out phonetic runs (<rPh>).
class SharedStringsHandler : public XmlHandler {
 public:
  std::vector<std::string> strings;
  void Start(std::string_view name, const XmlAttributes&) override {
    if (name == "si") strings.emplace_back();
    if (name == "t") inText_ = true;
    if (name == "rPh") inPhonetic_ = true;
  }
  void End(std::string_view name) override {
    if (name == "t") inText_ = false;
    if (name == "rPh") inPhonetic_ = false;
  }
  void Text(std::string_view text) override {
    if (inText_ && !inPhonetic_ && !strings.empty()) strings.back() += text;
  }

 private:
  bool inText_ = false;
  bool inPhonetic_ = false;
};

// "C14" -> column 3; 0 when the reference has no letters.
int ColumnOfReference(std::string_view reference) {
  int column = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    if (column > 16384) return 0;
  }
  return column;
}

class SheetHandler : public XmlHandler {
 public:
  explicit SheetHandler(const std::vector<std::string>& shared) : shared_(shared) {}
  std::vector<SheetRow> rows;

  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "row") {
      const std::string_view r = AttributeValue(attributes, "r");
      rowNumber_ = r.empty() ? rowNumber_ + 1 : std::atoi(std::string(r).c_str());
      rows.push_back({rowNumber_, {}});
      column_ = 0;
    } else if (name == "c") {
      const int column = ColumnOfReference(AttributeValue(attributes, "r"));
      column_ = column > 0 ? column : column_ + 1;
      type_ = AttributeValue(attributes, "t");
      value_.clear();
    } else if (name == "v" || (name == "t" && type_ == "inlineStr")) {
      collecting_ = true;
    }
  }

  void End(std::string_view name) override {
    if (name == "v" || name == "t") collecting_ = false;
    if (name == "c" && !rows.empty()) AddCell();
  }

  void Text(std::string_view text) override {
    if (collecting_) value_ += text;
  }

 private:
  void AddCell() {
    std::string text = value_;
    if (type_ == "s") {
      const size_t index = static_cast<size_t>(std::atol(value_.c_str()));
      text = index < shared_.size() && !value_.empty() ? shared_[index] : std::string();
    } else if (type_ == "b") {
      text = value_ == "1" ? "TRUE" : "FALSE";
    }
    if (!text.empty()) rows.back().cells.push_back({column_, std::move(text), type_.empty()});
  }

  const std::vector<std::string>& shared_;
  int rowNumber_ = 0;
  int column_ = 0;
  std::string type_;
  std::string value_;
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
  WorkbookHandler workbookPart;
  RelationsHandler relations;
  SharedStringsHandler shared;
  archive.Parse("xl/workbook.xml", workbookPart, kMissingPart);
  archive.Parse("xl/_rels/workbook.xml.rels", relations, kMissingPart);
  archive.Parse("xl/sharedStrings.xml", shared, nullptr);
  if (archive.Failed()) return {};
  Workbook workbook;
  for (const auto& entry : workbookPart.sheets) {
    const auto target = relations.targets.find(entry.relation);
    if (target == relations.targets.end()) {
      diagnostics.Error({file, 0},
                        Message("sheet \"{1}\" has no part in the workbook", entry.name));
      return {};
    }
    SheetHandler sheet(shared.strings);
    archive.Parse(PartName(target->second), sheet, kMissingPart);
    if (archive.Failed()) return {};
    std::erase_if(sheet.rows, [](const SheetRow& row) { return row.cells.empty(); });
    workbook.sheets.push_back({entry.name, std::move(sheet.rows)});
  }
  return workbook;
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

void WriteXlsx(const std::filesystem::path& path, const Workbook& workbook, const Place& place,
               Diagnostics& diagnostics) {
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
  WriteZip(path, members, place, diagnostics);
}

}  // namespace himur::content
