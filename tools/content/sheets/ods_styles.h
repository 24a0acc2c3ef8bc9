// The data styles of an ODS file (number, percentage, currency, date, time and text styles in
// styles.xml and content.xml) as the number format codes they stand for, and the cell styles
// that name them, so that a cell can be shown as the spreadsheet shows it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheets/xml_events.h"

namespace himur::content {

class OdsStylesHandler : public XmlHandler {
 public:
  // The format code for `value` in a cell of style `cellStyle`: General where the style has
  // no data style. A part of a data style that no code stands for (a fraction, an era) is in
  // the code as its name in brackets ("[fraction]"), which no format reads.
  std::string CodeFor(std::string_view cellStyle, double value) const;

  void Start(std::string_view name, const XmlAttributes& attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view text) override;

 private:
  struct Condition {
    std::string test;  // "value()>=0"
    std::string style;
  };
  struct DataStyle {
    std::string code;
    std::vector<Condition> conditions;
  };
  struct CellStyle {
    std::string dataStyle;
    std::string parent;
  };

  void StartPart(std::string_view name, const XmlAttributes& attributes);
  void Append(std::string_view code);
  void AppendLiteral(std::string_view text);
  const DataStyle* DataStyleOf(std::string_view cellStyle) const;
  const DataStyle* ChosenFor(const DataStyle& style, double value) const;

  std::map<std::string, DataStyle, std::less<>> dataStyles_;
  std::map<std::string, CellStyle, std::less<>> cellStyles_;
  std::optional<std::pair<std::string, DataStyle>> current_;
  bool percent_ = false;
  bool elapsed_ = false;
  bool inLiteral_ = false;
  std::string literal_;
};

}  // namespace himur::content
