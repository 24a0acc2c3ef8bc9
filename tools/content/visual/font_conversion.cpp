// The conversion table and the note that lists, per kind of conversion, the lines it touched.
#include "visual/font_conversion.h"

#include <algorithm>

#include "messages/message.h"
#include "plain/utf8_coding.h"

namespace himur::content {
namespace {

struct ConversionRule {
  char32_t first;
  char32_t last;
  Conversion kind;
  const char32_t* replacement;  // empty: the character is removed
};

// Niqqud and cantillation are the marks U+0591..U+05C7 but for the punctuation among them
// (maqaf U+05BE, paseq U+05C0, sof pasuq U+05C3, nun hafukha U+05C6), which are left alone
// or converted by their own rule.
constexpr ConversionRule kRules[] = {
    {0x05BE, 0x05BE, Conversion::kMaqaf, U"-"},
    {0x05F4, 0x05F4, Conversion::kGershayim, U"\""},
    {0x05F3, 0x05F3, Conversion::kGeresh, U"'"},
    {0x201C, 0x201F, Conversion::kDoubleQuotes, U"\""},
    {0x2018, 0x201B, Conversion::kSingleQuotes, U"'"},
    {0x2010, 0x2015, Conversion::kDash, U"-"},
    {0x0009, 0x0009, Conversion::kTab, U" "},
    {0x00A0, 0x00A0, Conversion::kNoBreakSpace, U" "},
    {0x2026, 0x2026, Conversion::kEllipsis, U"..."},
    // The multiplication sign of school, the raised dot; the font has no ×.
    {0x00D7, 0x00D7, Conversion::kTimes, U"\u00B7"},
    {0x22C5, 0x22C5, Conversion::kTimes, U"\u00B7"},
    {0x2212, 0x2212, Conversion::kMinus, U"-"},
    {0x0591, 0x05BD, Conversion::kPointsRemoved, U""},
    {0x05BF, 0x05BF, Conversion::kPointsRemoved, U""},
    {0x05C1, 0x05C2, Conversion::kPointsRemoved, U""},
    {0x05C4, 0x05C5, Conversion::kPointsRemoved, U""},
    {0x05C7, 0x05C7, Conversion::kPointsRemoved, U""},
};

// How a note names each kind, in the order of the enumeration.
constexpr const char* kDescriptions[] = {
    MessageKey("maqaf (\u05BE) to \"-\""),
    MessageKey("gershayim (\u05F4) to \""),
    MessageKey("geresh (\u05F3) to '"),
    MessageKey("typographic double quotes to \""),
    MessageKey("typographic single quotes to '"),
    MessageKey("en or em dash to \"-\""),
    MessageKey("tab to a space"),
    MessageKey("no-break space to a space"),
    MessageKey("ellipsis (\u2026) to \"...\""),
    MessageKey("multiplication sign (\u00D7) to \"\u00B7\""),
    MessageKey("minus sign (\u2212) to \"-\""),
    MessageKey("niqqud and cantillation marks removed"),
};

// Where a kind was done, by PositionUnit: at one position, and at more.
constexpr const char* kPositionWords[][2] = {
    {MessageKey("on line {1}"), MessageKey("on lines {1}")},
    {MessageKey("on row {1}"), MessageKey("on rows {1}")},
};

const ConversionRule* RuleFor(char32_t c) {
  for (const auto& rule : kRules) {
    if (c >= rule.first && c <= rule.last) return &rule;
  }
  return nullptr;
}

// "3, 5 and 7": the positions, the first of them when there are many.
Message PositionList(const std::vector<int>& positions) {
  std::vector<std::string> numbers;
  for (const int position : positions) numbers.push_back(std::to_string(position));
  return ListMessage(numbers, MessageKey("{1} and {2}"), true);
}

}  // namespace

ConvertedText ConvertToFontCharacters(std::string_view utf8) {
  const auto text = DecodeUtf8(utf8);
  if (!text) return {std::string(utf8), {}};
  std::u32string out;
  std::vector<Conversion> done;
  for (const char32_t c : *text) {
    const ConversionRule* rule = RuleFor(c);
    if (rule == nullptr) {
      out.push_back(c);
      continue;
    }
    out += rule->replacement;
    if (std::find(done.begin(), done.end(), rule->kind) == done.end()) done.push_back(rule->kind);
  }
  std::sort(done.begin(), done.end());
  return {EncodeUtf8(out), done};
}

void ConversionNotes::Add(const std::vector<Conversion>& done, int position) {
  for (const Conversion kind : done) {
    auto& positions = positions_[kind];
    if (positions.empty() || positions.back() != position) positions.push_back(position);
  }
}

int ConversionNotes::FirstPosition() const {
  int first = 0;
  for (const auto& [kind, positions] : positions_) {
    if (first == 0 || positions.front() < first) first = positions.front();
  }
  return first;
}

Message ConversionNotes::Note() const {
  std::optional<Message> kinds;
  for (const auto& [kind, positions] : positions_) {
    const char* where = kPositionWords[static_cast<int>(unit_)][positions.size() == 1 ? 0 : 1];
    const Message done = Message("{1} {2}", Message(kDescriptions[static_cast<int>(kind)]),
                                 Message(where, PositionList(positions)));
    kinds = kinds ? Message("{1}; {2}", *kinds, done) : done;
  }
  return Message("converted for the game's font: {1}", kinds ? *kinds : Message::Verbatim({}));
}

}  // namespace himur::content
