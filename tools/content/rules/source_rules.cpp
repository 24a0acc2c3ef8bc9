// Trimming, line splitting, levels and subject names, as the source folder and the
// spreadsheets both read them.
#include "rules/source_rules.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

namespace himur::content {

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  const auto blankAtFront = [&s, kNoBreakSpace]() -> size_t {
    if (s.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
    return !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r') ? 1 : 0;
  };
  const auto blankAtBack = [&s, kNoBreakSpace]() -> size_t {
    if (s.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
    return !s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r') ? 1 : 0;
  };
  while (const size_t n = blankAtFront()) s.remove_prefix(n);
  while (const size_t n = blankAtBack()) s.remove_suffix(n);
  return s;
}

std::vector<SourceTextLine> SplitContentLines(std::string_view utf8) {
  std::vector<SourceTextLine> lines;
  std::istringstream stream{std::string(utf8)};
  std::string raw;
  for (int number = 1; std::getline(stream, raw); ++number) {
    const std::string_view text = Trim(raw);
    if (text.empty() || text.front() == '#') continue;
    lines.push_back({number, std::string(text)});
  }
  return lines;
}

std::optional<int16_t> ParseLevel(std::string_view digits) {
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      value < -32768 || value > 32767) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

bool IsSubjectName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool IsReservedName(std::string_view name) {
  constexpr std::string_view kReserved[] = {"subject", "true", "false", "time"};
  return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
}

}  // namespace himur::content
