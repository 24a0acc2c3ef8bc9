// The level words of the three levels the game asks, in Hebrew and in English, matched
// without regard to the letter case of English and the spaces at the ends.
#include "sheets/level_cell.h"

#include <string>

#include "plain/plain_text.h"
#include "rules/source_rules.h"

namespace himur::content {
namespace {

struct LevelWord {
  const char* hebrew;
  const char* english;
  int16_t level;
};

constexpr LevelWord kLevelWords[] = {
    {"קל", "easy", 1},
    {"בינוני", "medium", 2},
    {"קשה", "hard", 3},
};

}  // namespace

std::optional<int16_t> ParseLevelCell(std::string_view text) {
  text = Trim(text);
  if (const auto number = ParseLevel(text)) return number;
  const std::string word = LowerAscii(text);
  for (const auto& known : kLevelWords) {
    if (word == known.hebrew || word == known.english) return known.level;
  }
  return std::nullopt;
}

Message LevelWords() {
  std::string hebrew;
  std::string english;
  for (const auto& known : kLevelWords) {
    hebrew += (hebrew.empty() ? "" : ", ") + std::string(known.hebrew);
    english += (english.empty() ? "" : ", ") + std::string(known.english);
  }
  return Message::Verbatim(hebrew + " (" + english + ")");
}

}  // namespace himur::content
