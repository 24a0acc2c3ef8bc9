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

// The test of a style:map condition ("value()>=0") read once: kNever for a condition that
// is none of these, which no value passes.
enum class OdsComparison { kNever, kAtLeast, kAtMost, kUnequal, kAbove, kBelow, kEqual };

class OdsStylesHandler : public XmlHandler {
 public:
  // The format code for `value` in a cell of style `cellStyle`: General where the style has
  // no data style. A part of a data style that no code stands for (a fraction, an era) is in
  // the code as its name in brackets ("[fraction]"), which no format reads. A cell style is
  // worked out once, at its first cell, and the text stays valid while the handler lives and
  // no style is added.
  std::string_view CodeFor(std::string_view cellStyle, double value);

  void Start(std::string_view name, const XmlAttributes& attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view text) override;

 private:
  struct Condition {
    OdsComparison comparison;
    double bound;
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
  // A cell style as its cells use it: its data style, the style each condition chooses
  // (none where that style is missing), and the code a negative value no condition takes
  // is shown with.
  struct Choice {
    const Condition* condition;
    const DataStyle* style;
  };
  struct ResolvedStyle {
    const DataStyle* style;
    std::vector<Choice> choices;
    std::string_view code;
    std::string negativeCode;  // empty where the style has no conditions
  };

  void StartPart(std::string_view name, const XmlAttributes& attributes);
  void AddCondition(const XmlAttributes& attributes);
  void Append(std::string_view code);
  void AppendLiteral(std::string_view text);
  const DataStyle* DataStyleOf(std::string_view cellStyle) const;
  ResolvedStyle Resolve(const DataStyle& style) const;

  std::map<std::string, DataStyle, std::less<>> dataStyles_;
  std::map<std::string, CellStyle, std::less<>> cellStyles_;
  std::map<std::string, ResolvedStyle, std::less<>> resolved_;
  std::optional<std::pair<std::string, DataStyle>> current_;
  size_t conditions_ = 0;
  bool percent_ = false;
  bool elapsed_ = false;
  bool inLiteral_ = false;
  std::string literal_;
};

}  // namespace himur::content
