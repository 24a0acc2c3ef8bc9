// The one conversion of a source text into game bytes, shared by the source folder and the
// spreadsheets, and the line splitting of a source file.
#include "source_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>
#include <utility>

#include "visual_text.h"

namespace himur::content {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<ContentLine> SplitContentLines(std::string_view utf8) {
  std::vector<ContentLine> lines;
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

std::optional<PackText> GameText(std::string_view utf8, const Place& place, const char* what,
                                 Diagnostics& diagnostics) {
  if (utf8.empty()) {
    diagnostics.Error(place, std::string("empty ") + what);
    return std::nullopt;
  }
  VisualLine line = ToVisualCp862(utf8);
  if (line.problem) {
    diagnostics.Error(place, std::string(what) + ": " + *line.problem);
    return std::nullopt;
  }
  if (line.bytes.size() > kLongestText) {
    diagnostics.Error(place, std::string(what) + " of " + std::to_string(line.bytes.size()) +
                                 " characters: the game reads at most " +
                                 std::to_string(kLongestText));
    return std::nullopt;
  }
  return PackText{std::move(line.bytes), place};
}

}  // namespace himur::content
