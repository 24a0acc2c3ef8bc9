// ODS data styles read element by element into format codes: each element of a style adds
// the tokens it stands for (from a table), its literals are quoted, and a style's conditions
// (style:map) choose another style by the value.
#include "sheets/ods_styles.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "sheets/number_format.h"
#include "sheets/sheet_limits.h"

namespace himur::content {
namespace {

// The elements that hold a whole data style.
constexpr std::array<std::string_view, 7> kDataStyles = {
    "number-style", "currency-style", "percentage-style", "date-style",
    "time-style",   "text-style",     "boolean-style"};

// A date or time element and its codes in the short and the long style.
struct DatePart {
  std::string_view element;
  std::string_view shortCode;
  std::string_view longCode;
};
constexpr std::array<DatePart, 7> kDateParts = {{{"day", "d", "dd"},
                                                 {"year", "yy", "yyyy"},
                                                 {"day-of-week", "ddd", "dddd"},
                                                 {"hours", "h", "hh"},
                                                 {"minutes", "m", "mm"},
                                                 {"seconds", "s", "ss"},
                                                 {"am-pm", "AM/PM", "AM/PM"}}};

// Elements of a data style that no code of this reader stands for.
constexpr std::array<std::string_view, 5> kUnknownParts = {"fraction", "era", "quarter",
                                                           "week-of-year", "boolean"};

int AttributeNumber(const XmlAttributes& attributes, std::string_view name, int fallback) {
  const std::string_view text = AttributeValue(attributes, name);
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != text.npos) {
    return fallback;
  }
  return std::atoi(std::string(text).c_str());
}

bool IsLong(const XmlAttributes& attributes) {
  return AttributeValue(attributes, "style") == "long";
}

// The digits of number:number or number:scientific-number as placeholders.
std::string NumberCode(const XmlAttributes& attributes) {
  const int places = AttributeNumber(attributes, "decimal-places", -1);
  if (places < 0) return "General";
  const int least = std::min(AttributeNumber(attributes, "min-decimal-places", places), places);
  const int integers = std::min(AttributeNumber(attributes, "min-integer-digits", 1), 30);
  std::string code;
  if (AttributeValue(attributes, "grouping") == "true") {
    code.append("#,##").append(static_cast<size_t>(std::max(integers, 1)), '0');
  } else {
    // No digit required before the point is one optional digit.
    code.append(static_cast<size_t>(std::max(integers, 1)), integers == 0 ? '#' : '0');
  }
  if (places > 0) {
    code += '.';
    code.append(static_cast<size_t>(std::min(least, 30)), '0');
    code.append(static_cast<size_t>(std::min(places - least, 30)), '#');
  }
  return code;
}

constexpr std::string_view kValue = "value()";

// The comparisons of a condition, the longer first.
struct ComparisonName {
  std::string_view name;
  OdsComparison comparison;
};
constexpr std::array<ComparisonName, 6> kComparisons = {{{">=", OdsComparison::kAtLeast},
                                                         {"<=", OdsComparison::kAtMost},
                                                         {"!=", OdsComparison::kUnequal},
                                                         {">", OdsComparison::kAbove},
                                                         {"<", OdsComparison::kBelow},
                                                         {"=", OdsComparison::kEqual}}};

bool Passes(OdsComparison comparison, double value, double bound) {
  switch (comparison) {
    case OdsComparison::kAtLeast:
      return value >= bound;
    case OdsComparison::kAtMost:
      return value <= bound;
    case OdsComparison::kUnequal:
      return value != bound;
    case OdsComparison::kAbove:
      return value > bound;
    case OdsComparison::kBelow:
      return value < bound;
    case OdsComparison::kEqual:
      return value == bound;
    case OdsComparison::kNever:
      return false;
  }
  return false;
}

}  // namespace

void OdsStylesHandler::Start(std::string_view name, const XmlAttributes& attributes) {
  if (name == "style" && AttributeValue(attributes, "family") == "table-cell") {
    if (cellStyles_.size() < kSheetLimits.cellFormats) {
      cellStyles_[std::string(AttributeValue(attributes, "name"))] = {
          std::string(AttributeValue(attributes, "data-style-name")),
          std::string(AttributeValue(attributes, "parent-style-name"))};
      resolved_.clear();
    }
    return;
  }
  if (std::find(kDataStyles.begin(), kDataStyles.end(), name) != kDataStyles.end()) {
    current_.emplace(std::string(AttributeValue(attributes, "name")), DataStyle{});
    percent_ = name == "percentage-style";
    elapsed_ =
        name == "time-style" && AttributeValue(attributes, "truncate-on-overflow") == "false";
    if (name == "boolean-style") Append("[boolean]");
    return;
  }
  if (current_) StartPart(name, attributes);
}

void OdsStylesHandler::StartPart(std::string_view name, const XmlAttributes& attributes) {
  if (name == "map") {
    AddCondition(attributes);
  } else if (name == "number") {
    Append(NumberCode(attributes));
  } else if (name == "scientific-number") {
    Append(NumberCode(attributes) + "E+" +
           std::string(static_cast<size_t>(
                           std::clamp(AttributeNumber(attributes, "min-exponent-digits", 2), 1, 5)),
                       '0'));
  } else if (name == "month") {
    const bool textual = AttributeValue(attributes, "textual") == "true";
    Append(textual ? (IsLong(attributes) ? "mmmm" : "mmm") : (IsLong(attributes) ? "mm" : "m"));
  } else if (name == "text-content") {
    Append("@");
  } else if (name == "text" || name == "currency-symbol") {
    inLiteral_ = true;
    literal_.clear();
  } else if (std::find(kUnknownParts.begin(), kUnknownParts.end(), name) != kUnknownParts.end()) {
    Append(std::string("[").append(name).append("]"));
  } else {
    for (const auto& part : kDateParts) {
      if (part.element != name) continue;
      std::string code(IsLong(attributes) ? part.longCode : part.shortCode);
      if (name == "hours" && elapsed_) code = std::string("[").append(code).append("]");
      const int places = AttributeNumber(attributes, "decimal-places", 0);
      if (name == "seconds" && places > 0) {
        code += '.';
        code.append(static_cast<size_t>(std::min(places, 3)), '0');
      }
      Append(code);
    }
  }
}

void OdsStylesHandler::AddCondition(const XmlAttributes& attributes) {
  std::vector<Condition>& conditions = current_->second.conditions;
  if (conditions.size() >= kSheetLimits.conditionsPerStyle ||
      conditions_ >= kSheetLimits.conditions) {
    return;
  }
  ++conditions_;
  Condition condition{OdsComparison::kNever, 0,
                      std::string(AttributeValue(attributes, "apply-style-name"))};
  std::string_view test = AttributeValue(attributes, "condition");
  if (test.starts_with(kValue)) {
    test.remove_prefix(kValue.size());
    for (const auto& [op, comparison] : kComparisons) {
      if (!test.starts_with(op)) continue;
      const auto bound = NumberOfText(test.substr(op.size()));
      if (bound) {
        condition.comparison = comparison;
        condition.bound = *bound;
      }
      break;
    }
  }
  conditions.push_back(std::move(condition));
}

void OdsStylesHandler::End(std::string_view name) {
  if (!current_) return;
  if (inLiteral_ && (name == "text" || name == "currency-symbol")) {
    inLiteral_ = false;
    AppendLiteral(literal_);
  } else if (std::find(kDataStyles.begin(), kDataStyles.end(), name) != kDataStyles.end()) {
    if (dataStyles_.size() < kSheetLimits.cellFormats) dataStyles_.insert(std::move(*current_));
    current_.reset();
    // A style read after a cell was shown may change what that cell's style stands for.
    resolved_.clear();
  }
}

// A literal, and the code, are kept to one byte beyond the longest code: enough to know that
// the code is too long to be shown, whatever the size of the text the file holds.
void OdsStylesHandler::Text(std::string_view text) {
  if (!inLiteral_) return;
  const size_t room = kSheetLimits.formatCodeBytes + 1 -
                      std::min(literal_.size(), kSheetLimits.formatCodeBytes + 1);
  literal_.append(text.substr(0, room));
}

void OdsStylesHandler::Append(std::string_view code) {
  std::string& whole = current_->second.code;
  const size_t room =
      kSheetLimits.formatCodeBytes + 1 - std::min(whole.size(), kSheetLimits.formatCodeBytes + 1);
  whole.append(code.substr(0, room));
}

void OdsStylesHandler::AppendLiteral(std::string_view text) {
  std::string code;
  for (const char c : text) {
    if (c == '%' && percent_) {
      code += '%';
    } else if (c == '"') {
      code += "\\\"";
    } else {
      code += "\"";
      code += c;
      code += "\"";
    }
  }
  Append(code);
}

const OdsStylesHandler::DataStyle* OdsStylesHandler::DataStyleOf(std::string_view cellStyle) const {
  // A cell style without a data style of its own takes its parent's, a few levels up.
  for (int level = 0; level < 8; ++level) {
    const auto cell = cellStyles_.find(cellStyle);
    if (cell == cellStyles_.end()) return nullptr;
    if (!cell->second.dataStyle.empty()) {
      const auto data = dataStyles_.find(cell->second.dataStyle);
      return data == dataStyles_.end() ? nullptr : &data->second;
    }
    cellStyle = cell->second.parent;
  }
  return nullptr;
}

OdsStylesHandler::ResolvedStyle OdsStylesHandler::Resolve(const DataStyle& style) const {
  ResolvedStyle resolved{&style, {}, "General", {}};
  if (!style.code.empty()) resolved.code = style.code;
  for (const auto& condition : style.conditions) {
    const auto chosen = dataStyles_.find(condition.style);
    resolved.choices.push_back(
        {&condition, chosen == dataStyles_.end() ? nullptr : &chosen->second});
  }
  // A style with conditions shows a negative value that none of them takes without its sign,
  // as its own literals say (a "-" of its own): the second section of a code.
  if (!style.conditions.empty()) resolved.negativeCode = std::string("0;").append(resolved.code);
  return resolved;
}

std::string_view OdsStylesHandler::CodeFor(std::string_view cellStyle, double value) {
  auto found = resolved_.find(cellStyle);
  if (found == resolved_.end()) {
    const DataStyle* style = DataStyleOf(cellStyle);
    if (style == nullptr) return "General";
    found = resolved_.emplace(std::string(cellStyle), Resolve(*style)).first;
  }
  const ResolvedStyle& resolved = found->second;
  for (const auto& choice : resolved.choices) {
    if (!Passes(choice.condition->comparison, value, choice.condition->bound)) {
      continue;
    }
    if (choice.style == nullptr) return "General";
    if (choice.style == resolved.style) break;
    if (choice.style->code.empty()) return "General";
    return choice.style->code;
  }
  if (value < 0 && !resolved.negativeCode.empty()) return resolved.negativeCode;
  return resolved.code;
}

}  // namespace himur::content
