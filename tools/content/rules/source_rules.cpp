// Line splitting and levels, as the source folder and the spreadsheets both read them.
#include "rules/source_rules.h"

#include <charconv>
#include <limits>

#include "plain/plain_text.h"
#include "visual/line_ends.h"

namespace himur::content {

// Splits a source into numbered content lines that are views into the caller's buffer, which must
// outlive them, and separately parses a level strictly.
std::vector<SourceLine> SplitSourceLines(std::string_view utf8) {
  std::vector<SourceLine> lines;
  const auto codeAt = [utf8](size_t i) { return utf8[i]; };
  int number = 1;
  for (size_t at = 0; at < utf8.size(); ++number) {
    const LineEnd end = FindLineEnd(at, utf8.size(), codeAt);
    const std::string_view text = Trim(utf8.substr(at, end.end - at));
    at = end.next;
    // Skipped lines still advance the number, so text after one blank line and one comment is
    // numbered 3.
    if (!text.empty() && text.front() != '#') lines.push_back({number, text});
  }
  return lines;
}

std::optional<int16_t> ParseLevel(std::string_view digits) {
  // from_chars accepts a minus sign but no plus, so "+3" would be refused without this.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Parsing must reach the end, which refuses "3a"; the range is tested while the value is still
  // an int, because 40000 would change once narrowed.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

}  // namespace himur::content
