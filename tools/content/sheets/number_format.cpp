// The format code read into sections of tokens, then one section chosen by the sign of the
// value and written out: numbers from their 15 significant decimal digits, rounded half away
// from zero as spreadsheets do, and dates and times from the day they stand for.
#include "sheets/number_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sheets/sheet_limits.h"

namespace himur::content {
namespace {

enum class Kind {
  kLiteral,
  kDigit,     // 0, # or ?
  kPoint,     // the decimal point
  kComma,     // thousands separator, or a scale of 1000 after the last digit
  kPercent,   // shown, and the value taken times 100
  kExponent,  // E+ or E-
  kText,      // @
  kGeneral,
  kYear,
  kMonth,
  kDay,
  kHour,
  kMinute,
  kSecond,
  kElapsedHours,    // [h]
  kElapsedMinutes,  // [m]
  kElapsedSeconds,  // [s]
  kSubsecond,       // .0 after seconds
  kAmPm,
};

struct Token {
  Kind kind;
  std::string text;  // a literal; for kDigit the placeholder; for kExponent the sign; for kAmPm
                     // the code as written
  int count = 1;     // letters of a date token, digits of a subsecond
};

using Section = std::vector<Token>;

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Colour tags, which change how a cell is painted and not what it says.
constexpr std::array<std::string_view, 8> kColours = {"black",   "blue", "cyan",  "green",
                                                      "magenta", "red",  "white", "yellow"};

// Characters a format code shows as they are, without quotes.
constexpr std::string_view kPlainLiterals = "$-+/():!^&'~{}<>= ";

// The date letters and the token each stands for.
struct DateLetter {
  char letter;
  Kind kind;
};
constexpr std::array<DateLetter, 5> kDateLetters = {{{'y', Kind::kYear},
                                                     {'m', Kind::kMonth},
                                                     {'d', Kind::kDay},
                                                     {'h', Kind::kHour},
                                                     {'s', Kind::kSecond}}};
constexpr std::array<DateLetter, 3> kElapsedLetters = {
    {{'h', Kind::kElapsedHours}, {'m', Kind::kElapsedMinutes}, {'s', Kind::kElapsedSeconds}}};

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

std::string LowerText(std::string_view text) {
  std::string lower;
  for (const char c : text) lower += Lower(c);
  return lower;
}

bool IsDateKind(Kind kind) {
  return kind >= Kind::kYear;
}

// The bytes of one UTF-8 character starting at `at`.
size_t CharacterLength(std::string_view code, size_t at) {
  size_t end = at + 1;
  while (end < code.size() && (static_cast<unsigned char>(code[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// "[...]": a currency or locale ("[$₪-40D]", "[$-40D]"), a colour, or an elapsed time; false
// for a condition or anything else this reader does not know.
bool ReadBracket(std::string_view inside, Section& section) {
  if (inside.starts_with('$')) {
    const std::string_view symbol = inside.substr(1, inside.find('-') - 1);
    if (!symbol.empty()) section.push_back({Kind::kLiteral, std::string(symbol)});
    return true;
  }
  const std::string lower = LowerText(inside);
  if (std::find(kColours.begin(), kColours.end(), lower) != kColours.end()) return true;
  if (lower.starts_with("color") && lower.size() > 5 &&
      lower.find_first_not_of("0123456789", 5) == std::string::npos) {
    return true;
  }
  for (const auto& [letter, kind] : kElapsedLetters) {
    if (!lower.empty() && lower.find_first_not_of(letter) == std::string::npos) {
      section.push_back({kind, "", static_cast<int>(lower.size())});
      return true;
    }
  }
  return false;
}

// A date letter and its run ("yyyy"), or false when `c` is none.
bool ReadDateRun(std::string_view code, size_t& at, Section& section) {
  const char c = Lower(code[at]);
  for (const auto& [letter, kind] : kDateLetters) {
    if (c != letter) continue;
    size_t end = at;
    while (end < code.size() && Lower(code[end]) == letter) ++end;
    section.push_back({kind, "", static_cast<int>(end - at)});
    at = end;
    return true;
  }
  return false;
}

bool AfterSeconds(const Section& section) {
  return !section.empty() &&
         (section.back().kind == Kind::kSecond || section.back().kind == Kind::kElapsedSeconds);
}

// One token of `code` from `at`; false for what this reader does not know.
bool ReadToken(std::string_view code, size_t& at, Section& section) {
  const char c = code[at];
  if (c == '"') {
    const size_t end = code.find('"', at + 1);
    if (end == std::string_view::npos) return false;
    section.push_back({Kind::kLiteral, std::string(code.substr(at + 1, end - at - 1))});
    at = end + 1;
  } else if (c == '\\' || c == '_' || c == '*') {
    if (at + 1 >= code.size()) return false;
    const size_t length = CharacterLength(code, at + 1);
    if (c == '\\') section.push_back({Kind::kLiteral, std::string(code.substr(at + 1, length))});
    if (c == '_') section.push_back({Kind::kLiteral, " "});  // room as wide as the character
    at += 1 + length;  // '*' fills the column with its character: nothing to a reader
  } else if (c == '[') {
    const size_t end = code.find(']', at);
    if (end == std::string_view::npos || !ReadBracket(code.substr(at + 1, end - at - 1), section)) {
      return false;
    }
    at = end + 1;
  } else if (c == '0' || c == '#' || c == '?') {
    section.push_back({Kind::kDigit, std::string(1, c)});
    ++at;
  } else if (c == '.' && AfterSeconds(section) && at + 1 < code.size() && code[at + 1] == '0') {
    size_t end = at + 1;
    while (end < code.size() && code[end] == '0') ++end;
    section.push_back({Kind::kSubsecond, "", static_cast<int>(std::min<size_t>(end - at - 1, 3))});
    at = end;
  } else if (c == '.' || c == ',' || c == '%' || c == '@') {
    constexpr std::array<std::pair<char, Kind>, 4> kMarks = {
        {{'.', Kind::kPoint}, {',', Kind::kComma}, {'%', Kind::kPercent}, {'@', Kind::kText}}};
    for (const auto& [mark, kind] : kMarks) {
      if (mark == c) section.push_back({kind, kind == Kind::kPercent ? "%" : ""});
    }
    ++at;
  } else if ((c == 'E' || c == 'e') && at + 1 < code.size() &&
             (code[at + 1] == '+' || code[at + 1] == '-')) {
    section.push_back({Kind::kExponent, std::string(1, code[at + 1])});
    at += 2;
  } else if (StartsWithNoCase(code.substr(at), "general")) {
    section.push_back({Kind::kGeneral, ""});
    at += 7;
  } else if (StartsWithNoCase(code.substr(at), "am/pm") ||
             StartsWithNoCase(code.substr(at), "a/p")) {
    const size_t length = StartsWithNoCase(code.substr(at), "am/pm") ? 5 : 3;
    section.push_back({Kind::kAmPm, std::string(code.substr(at, length))});
    at += length;
  } else if (ReadDateRun(code, at, section)) {
  } else if (kPlainLiterals.find(c) != std::string_view::npos ||
             static_cast<unsigned char>(c) >= 0x80) {
    const size_t length = CharacterLength(code, at);
    section.push_back({Kind::kLiteral, std::string(code.substr(at, length))});
    at += length;
  } else {
    return false;
  }
  return true;
}

// An "m" next to an hour or a second counts minutes, not months.
void MarkMinutes(Section& section) {
  for (size_t i = 0; i < section.size(); ++i) {
    if (section[i].kind != Kind::kMonth || section[i].count > 2) continue;
    auto dateToken = [&](size_t from, int step) -> const Token* {
      for (auto j = static_cast<ptrdiff_t>(from) + step;
           j >= 0 && j < static_cast<ptrdiff_t>(section.size()); j += step) {
        if (IsDateKind(section[static_cast<size_t>(j)].kind)) {
          return &section[static_cast<size_t>(j)];
        }
      }
      return nullptr;
    };
    const Token* before = dateToken(i, -1);
    const Token* after = dateToken(i, 1);
    if ((before != nullptr &&
         (before->kind == Kind::kHour || before->kind == Kind::kElapsedHours)) ||
        (after != nullptr &&
         (after->kind == Kind::kSecond || after->kind == Kind::kElapsedSeconds))) {
      section[i].kind = Kind::kMinute;
    }
  }
}

// The sections of `code` split at ';' outside quotes and brackets; none when one of them
// holds what this reader does not know, or the code is longer than any spreadsheet writes
// (checked first, so that no caller does work in proportion to such a code).
std::optional<std::vector<Section>> ReadSections(std::string_view code) {
  if (code.size() > kSheetLimits.formatCodeBytes) return std::nullopt;
  std::vector<Section> sections(1);
  for (size_t at = 0; at < code.size();) {
    if (code[at] == ';') {
      if (sections.size() == 4) return std::nullopt;
      sections.emplace_back();
      ++at;
    } else if (!ReadToken(code, at, sections.back())) {
      return std::nullopt;
    }
  }
  for (auto& section : sections) MarkMinutes(section);
  return sections;
}

bool Has(const Section& section, Kind kind) {
  return std::any_of(section.begin(), section.end(),
                     [kind](const Token& token) { return token.kind == kind; });
}

bool IsDateSection(const Section& section) {
  return std::any_of(section.begin(), section.end(),
                     [](const Token& token) { return IsDateKind(token.kind); });
}

bool HasDigits(const Section& section) {
  return Has(section, Kind::kDigit);
}

// A value as 0.d1d2d3... times 10^exponent, with the 15 significant digits spreadsheets keep;
// `digits` is empty for 0.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal DecimalOf(double value) {
  if (value == 0) return {};
  std::array<char, 40> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.14e", value);
  const std::string text(buffer.data());
  Decimal decimal;
  for (const char c : text.substr(0, text.find('e'))) {
    if (c >= '0' && c <= '9') decimal.digits += c;
  }
  decimal.exponent = std::atoi(text.c_str() + text.find('e') + 1) + 1;
  while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

// The value rounded half away from zero to `fractionDigits` decimals: the digits of its whole
// part (empty for 0) and exactly `fractionDigits` digits after the point.
std::pair<std::string, std::string> Rounded(const Decimal& decimal, int fractionDigits) {
  std::string whole;
  std::string fraction;
  if (decimal.exponent > 0) {
    whole = decimal.digits.substr(0, static_cast<size_t>(decimal.exponent));
    whole.resize(static_cast<size_t>(decimal.exponent), '0');
    if (decimal.digits.size() > whole.size()) fraction = decimal.digits.substr(whole.size());
  } else {
    fraction = std::string(static_cast<size_t>(-decimal.exponent), '0') + decimal.digits;
  }
  if (decimal.digits.empty()) whole.clear(), fraction.clear();
  std::string all = whole + fraction;
  const size_t keep = whole.size() + static_cast<size_t>(fractionDigits);
  const bool up = all.size() > keep && all[keep] >= '5';
  all.resize(keep, '0');
  size_t wholeSize = whole.size();
  if (up) {
    size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0) {
      all.insert(all.begin(), '1');
      ++wholeSize;
    } else {
      ++all[i - 1];
    }
  }
  whole = all.substr(0, wholeSize);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  return {whole, all.substr(wholeSize)};
}

std::string Grouped(const std::string& digits) {
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The placeholders and literals of an integer part filled with `digits` from the right; the
// digits left over stand before the first placeholder.
std::string WholePart(const Section& tokens, std::string digits, bool thousands) {
  size_t placeholders = 0;
  size_t zeros = 0;
  for (const auto& token : tokens) {
    if (token.kind != Kind::kDigit) continue;
    ++placeholders;
    if (token.text != "#" || zeros > 0) ++zeros;
  }
  if (thousands) {
    if (digits.size() < zeros) digits.insert(0, zeros - digits.size(), '0');
    std::string text;
    bool placed = false;
    for (const auto& token : tokens) {
      if (token.kind == Kind::kLiteral || token.kind == Kind::kPercent) text += token.text;
      if (token.kind == Kind::kDigit && !placed) text += Grouped(digits), placed = true;
    }
    return text;
  }
  // The pieces from the right, joined in reverse at the end.
  std::vector<std::string> pieces;
  size_t seen = 0;
  for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
    if (token->kind == Kind::kLiteral || token->kind == Kind::kPercent) {
      pieces.push_back(token->text);
      continue;
    }
    if (token->kind != Kind::kDigit) continue;
    ++seen;
    if (!digits.empty()) {
      const size_t take = seen == placeholders ? digits.size() : 1;
      pieces.push_back(digits.substr(digits.size() - take));
      digits.resize(digits.size() - take);
    } else if (token->text == "0") {
      pieces.emplace_back(1, '0');
    } else if (token->text == "?") {
      pieces.emplace_back(1, ' ');
    }
  }
  std::string text;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) text += *piece;
  return text;
}

// The placeholders after the point filled with `digits` from the left; trailing zeros drop
// at '#' and turn to spaces at '?'.
std::string FractionPart(const Section& tokens, const std::string& digits) {
  std::vector<std::string> shown;
  size_t next = 0;
  for (const auto& token : tokens) {
    if (token.kind == Kind::kDigit) {
      shown.push_back(std::string(1, next < digits.size() ? digits[next] : '0'));
      ++next;
    }
  }
  size_t digit = shown.size();
  std::vector<const Token*> placeholders;
  for (const auto& token : tokens) {
    if (token.kind == Kind::kDigit) placeholders.push_back(&token);
  }
  while (digit > 0 && shown[digit - 1] == "0" && placeholders[digit - 1]->text != "0") {
    --digit;
    shown[digit] = placeholders[digit]->text == "?" ? " " : "";
  }
  std::string text;
  size_t at = 0;
  for (const auto& token : tokens) {
    if (token.kind == Kind::kDigit) text += shown[at++];
    if (token.kind == Kind::kLiteral || token.kind == Kind::kPercent) text += token.text;
  }
  return text;
}

size_t CountOf(const Section& section, Kind kind) {
  return static_cast<size_t>(std::count_if(
      section.begin(), section.end(), [kind](const Token& token) { return token.kind == kind; }));
}

// A number section for a value of at least 0.
std::string NumberText(const Section& section, double value) {
  const auto exponentAt = std::find_if(section.begin(), section.end(), [](const Token& token) {
    return token.kind == Kind::kExponent;
  });
  const Section mantissa(section.begin(), exponentAt);
  const auto pointAt = std::find_if(mantissa.begin(), mantissa.end(),
                                    [](const Token& token) { return token.kind == Kind::kPoint; });
  Section whole(mantissa.begin(), pointAt);
  Section fraction(pointAt == mantissa.end() ? mantissa.end() : pointAt + 1, mantissa.end());
  // Commas after the last placeholder scale by 1000; one between placeholders groups the
  // thousands.
  int scale = 0;
  Section& last = pointAt == mantissa.end() ? whole : fraction;
  for (auto token = last.end(); token != last.begin();) {
    --token;
    if (token->kind == Kind::kDigit) break;
    if (token->kind == Kind::kComma) token = last.erase(token), ++scale;
  }
  bool thousands = false;
  bool digitSeen = false;
  for (const auto& token : whole) {
    if (token.kind == Kind::kDigit) digitSeen = true;
    if (token.kind == Kind::kComma && digitSeen) thousands = true;
  }
  Decimal decimal = DecimalOf(value);
  if (!decimal.digits.empty()) {
    decimal.exponent += 2 * static_cast<int>(CountOf(section, Kind::kPercent)) - 3 * scale;
  }
  const int fractionDigits = static_cast<int>(CountOf(fraction, Kind::kDigit));
  int exponent = 0;
  if (exponentAt != section.end() && !decimal.digits.empty()) {
    const int wholeDigits = std::max<int>(1, static_cast<int>(CountOf(whole, Kind::kDigit)));
    const bool engineering = wholeDigits > 1 && whole.front().text == "#";
    exponent = engineering ? static_cast<int>(std::floor((decimal.exponent - 1.0) / wholeDigits)) *
                                 wholeDigits
                           : decimal.exponent - wholeDigits;
    decimal.exponent -= exponent;
    if (Rounded(decimal, fractionDigits).first.size() > static_cast<size_t>(decimal.exponent) &&
        !engineering) {
      ++exponent;
      --decimal.exponent;
    }
  }
  const auto [wholeDigits, fractionText] = Rounded(decimal, fractionDigits);
  std::string text = WholePart(whole, wholeDigits, thousands);
  if (pointAt != mantissa.end()) {
    text += '.';
    text += FractionPart(fraction, fractionText);
  }
  if (exponentAt != section.end()) {
    const Section exponentPart(exponentAt + 1, section.end());
    std::string digits = std::to_string(std::abs(exponent));
    const size_t least = CountOf(exponentPart, Kind::kDigit);
    if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
    text += exponent < 0 ? "E-" : (exponentAt->text == "+" ? "E+" : "E");
    text += digits;
    for (const auto& token : exponentPart) {
      if (token.kind == Kind::kLiteral || token.kind == Kind::kPercent) text += token.text;
    }
  }
  return text;
}

std::string Padded(int64_t value, int width) {
  std::string text = std::to_string(value);
  if (text.size() < static_cast<size_t>(width))
    text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return text;
}

// A date section for a serial `value` of at least 0; none for a day no calendar has.
std::optional<std::string> DateText(const Section& section, double value, DateSystem system) {
  int subsecondDigits = 0;
  for (const auto& token : section) {
    if (token.kind == Kind::kSubsecond) subsecondDigits = std::max(subsecondDigits, token.count);
  }
  const auto time = DateTimeOfSerial(value, system, subsecondDigits);
  if (!time) return std::nullopt;
  const bool twelveHours = Has(section, Kind::kAmPm);
  std::string text;
  for (const auto& token : section) {
    const int n = token.count;
    switch (token.kind) {
      case Kind::kYear:
        text += n <= 2 ? Padded(time->year % 100, 2) : Padded(time->year, 4);
        break;
      case Kind::kMonth:
        text +=
            n <= 2   ? Padded(time->month, n)
            : n == 3 ? std::string(kMonthNames[static_cast<size_t>(time->month - 1)].substr(0, 3))
            : n == 4 ? std::string(kMonthNames[static_cast<size_t>(time->month - 1)])
                     : std::string(kMonthNames[static_cast<size_t>(time->month - 1)].substr(0, 1));
        break;
      case Kind::kDay:
        text += n <= 2   ? Padded(time->day, n)
                : n == 3 ? std::string(kDayNames[static_cast<size_t>(time->weekday)].substr(0, 3))
                         : std::string(kDayNames[static_cast<size_t>(time->weekday)]);
        break;
      case Kind::kHour: {
        const int64_t hour = twelveHours ? (time->hours + 11) % 12 + 1 : time->hours;
        text += Padded(hour, std::min(n, 2));
        break;
      }
      case Kind::kMinute:
        text += Padded(time->minutes, std::min(n, 2));
        break;
      case Kind::kSecond:
        text += Padded(time->seconds, std::min(n, 2));
        break;
      case Kind::kElapsedHours:
        text += Padded(time->totalSeconds / 3600, n);
        break;
      case Kind::kElapsedMinutes:
        text += Padded(time->totalSeconds / 60, n);
        break;
      case Kind::kElapsedSeconds:
        text += Padded(time->totalSeconds, n);
        break;
      case Kind::kSubsecond:
        text += '.';
        text += Padded(time->fraction, subsecondDigits).substr(0, static_cast<size_t>(n));
        break;
      case Kind::kAmPm: {
        const bool pm = time->hours >= 12;
        text += token.text.size() == 3 ? token.text.substr(pm ? 2 : 0, 1) : (pm ? "PM" : "AM");
        break;
      }
      case Kind::kLiteral:
      case Kind::kPercent:
        text += token.text;
        break;
      case Kind::kComma:  // between the parts of a date, a comma and a point are literals
        text += ',';
        break;
      case Kind::kPoint:
        text += '.';
        break;
      default:
        break;
    }
  }
  return text;
}

// A section that has no digits and no date, only literals and perhaps @: the text it shows.
std::string LiteralText(const Section& section, double value) {
  std::string text;
  for (const auto& token : section) {
    if (token.kind == Kind::kLiteral || token.kind == Kind::kPercent) text += token.text;
    if (token.kind == Kind::kText || token.kind == Kind::kGeneral) text += GeneralNumber(value);
  }
  return text;
}

std::optional<std::string> SectionText(const Section& section, double value, DateSystem system) {
  if (IsDateSection(section)) {
    if (HasDigits(section) || Has(section, Kind::kGeneral)) return std::nullopt;
    return DateText(section, value, system);
  }
  if (!HasDigits(section)) {
    if (section.empty() || (section.size() == 1 && section[0].kind == Kind::kText)) {
      return section.empty() ? std::string() : GeneralNumber(value);
    }
    return LiteralText(section, value);
  }
  if (Has(section, Kind::kGeneral) || Has(section, Kind::kText)) return std::nullopt;
  // A fraction ("# ?/?") is a slash between placeholders.
  for (size_t i = 1; i + 1 < section.size(); ++i) {
    if (section[i].text == "/" && section[i - 1].kind == Kind::kDigit) return std::nullopt;
  }
  return NumberText(section, value);
}

}  // namespace

std::optional<std::string> FormatNumber(std::string_view code, double value, DateSystem system) {
  if (!std::isfinite(value)) return std::nullopt;
  const auto sections = ReadSections(code);
  if (!sections) return std::nullopt;
  // A fourth section is for text; the first three for positive, negative and zero values.
  const size_t forNumbers = std::min<size_t>(sections->size(), 3);
  const Section* section = &(*sections)[0];
  bool minus = false;
  if (value < 0 && forNumbers >= 2) {
    section = &(*sections)[1];
  } else if (value < 0) {
    minus = true;
  } else if (value == 0 && forNumbers == 3) {
    section = &(*sections)[2];
  }
  if (value < 0 && IsDateSection(*section)) return std::nullopt;
  const auto text = SectionText(*section, std::fabs(value), system);
  if (!text) return std::nullopt;
  return minus ? std::string("-").append(*text) : *text;
}

std::string GeneralNumber(double value) {
  if (value == 0) return "0";
  std::array<char, 40> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.15G", value);
  return buffer.data();
}

DateShape DateShapeOf(std::string_view code) {
  const auto sections = ReadSections(code);
  if (!sections || !IsDateSection(sections->front())) return DateShape::kNone;
  const Section& section = sections->front();
  const bool year = Has(section, Kind::kYear);
  const bool dayAndMonth = Has(section, Kind::kDay) && Has(section, Kind::kMonth);
  const bool hours = Has(section, Kind::kHour);
  const bool minutes = Has(section, Kind::kMinute);
  const bool seconds = Has(section, Kind::kSecond);
  const bool elapsed = Has(section, Kind::kElapsedHours) || Has(section, Kind::kElapsedMinutes) ||
                       Has(section, Kind::kElapsedSeconds);
  const bool time = hours || minutes || seconds || elapsed || Has(section, Kind::kSubsecond);
  if (year || dayAndMonth || Has(section, Kind::kDay) || Has(section, Kind::kMonth)) {
    if (!year) return DateShape::kShortDate;
    return dayAndMonth && !time ? DateShape::kFullDate : DateShape::kNone;
  }
  if (!hours || !minutes || elapsed) return DateShape::kNone;
  if (!seconds) return DateShape::kShortTime;
  return Has(section, Kind::kSubsecond) ? DateShape::kNone : DateShape::kTimeWithSeconds;
}

std::optional<double> NumberOfText(std::string_view text) {
  if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text[0]))) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  // strtod reads "inf", "nan" and hexadecimal too; a cell's value is decimal.
  if (copy.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  return value;
}

}  // namespace himur::content
