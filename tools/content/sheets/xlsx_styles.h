// The number formats of an XLSX workbook: the format codes of xl/styles.xml (numFmts), the
// cell formats that cells name by their `s` attribute (cellXfs), and the built-in formats by
// id as an Israeli reader's spreadsheet shows them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/xml_events.h"

namespace himur::content {

// The code of built-in number format `id`, or empty for one this reader does not know (the
// formats of East Asian locales).
std::string_view BuiltInNumberFormat(int64_t id);

class XlsxStylesHandler : public XmlHandler {
 public:
  // The number format code of cell format `style` (General for one the workbook lacks).
  std::string CodeOf(int64_t style) const;

  void Start(std::string_view name, const XmlAttributes& attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view) override {}

 private:
  std::map<int64_t, std::string> codes_;  // numFmtId -> formatCode
  std::vector<int64_t> cellFormats_;      // numFmtId of each cellXfs entry
  bool inCellFormats_ = false;
  bool inNumberFormats_ = false;
};

}  // namespace himur::content
