// Built-in number formats by id, and xl/styles.xml read within kSheetLimits: formats beyond
// the limits are left out, so that the cells that name them show as General.
#include "sheets/xlsx_styles.h"

#include <algorithm>
#include <iterator>

#include "sheets/sheet_limits.h"
#include "sheets/workbook_builder.h"

namespace himur::content {
namespace {

struct BuiltInFormat {
  int64_t id;
  std::string_view code;
};

// The formats every XLSX reader knows by id. Those that follow the reader's locale (the
// currencies 5 to 8, the dates 14 and 22) are as an Israeli reader sees them: shekels, the
// day first.
constexpr BuiltInFormat kBuiltInFormats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "\"₪ \"#,##0;\"₪ -\"#,##0"},
    {6, "\"₪ \"#,##0;[Red]\"₪ -\"#,##0"},
    {7, "\"₪ \"#,##0.00;\"₪ -\"#,##0.00"},
    {8, "\"₪ \"#,##0.00;[Red]\"₪ -\"#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "dd/mm/yyyy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "dd/mm/yyyy h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

}  // namespace

std::string_view BuiltInNumberFormat(int64_t id) {
  const auto found = std::find_if(std::begin(kBuiltInFormats), std::end(kBuiltInFormats),
                                  [id](const BuiltInFormat& format) { return format.id == id; });
  return found == std::end(kBuiltInFormats) ? std::string_view() : found->code;
}

std::string XlsxStylesHandler::CodeOf(int64_t style) const {
  if (style < 0 || static_cast<uint64_t>(style) >= cellFormats_.size()) return "General";
  const int64_t id = cellFormats_[static_cast<size_t>(style)];
  const auto custom = codes_.find(id);
  if (custom != codes_.end()) return custom->second;
  const std::string_view builtIn = BuiltInNumberFormat(id);
  // An id this reader does not know is named so; no code reads that way.
  return builtIn.empty() ? "built-in " + std::to_string(id) : std::string(builtIn);
}

void XlsxStylesHandler::Start(std::string_view name, const XmlAttributes& attributes) {
  if (name == "cellXfs") inCellFormats_ = true;
  if (name == "numFmts") inNumberFormats_ = true;
  // The number formats of differential formats (dxfs) are not the cells' own.
  if (name == "numFmt" && inNumberFormats_ && codes_.size() < kSheetLimits.cellFormats) {
    const std::string_view code = AttributeValue(attributes, "formatCode");
    // A code longer than any spreadsheet writes is kept long, so that it is not shown.
    codes_[CountIn(AttributeValue(attributes, "numFmtId"), -1)] =
        std::string(code.substr(0, kSheetLimits.formatCodeBytes + 1));
  }
  if (name == "xf" && inCellFormats_ && cellFormats_.size() < kSheetLimits.cellFormats) {
    cellFormats_.push_back(CountIn(AttributeValue(attributes, "numFmtId"), 0));
  }
}

void XlsxStylesHandler::End(std::string_view name) {
  if (name == "cellXfs") inCellFormats_ = false;
  if (name == "numFmts") inNumberFormats_ = false;
}

}  // namespace himur::content
