// Converting an author's text and collecting the note of what the conversion did.
#include "rules/author_text.h"

#include <utility>

#include "visual/visual_text.h"

namespace himur::content {
namespace {

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

AuthorTexts::AuthorTexts(std::string file, Diagnostics& diagnostics, std::string unit)
    : AuthorTexts(Place{std::move(file), 0}, diagnostics, std::move(unit)) {}

AuthorTexts::AuthorTexts(Place notePlace, Diagnostics& diagnostics, std::string unit)
    : notePlace_(std::move(notePlace)), diagnostics_(diagnostics), notes_(std::move(unit)) {}

AuthorTexts::~AuthorTexts() {
  if (notes_.Empty()) return;
  Place place = notePlace_;
  place.line = notes_.FirstPosition();
  diagnostics_.Note(place, notes_.Note());
}

std::optional<PackText> AuthorTexts::Text(std::string_view utf8, const Place& place, int position,
                                          const char* what) {
  // Tabs and no-break spaces become spaces first, so that they are trimmed like spaces.
  const ConvertedText converted = ConvertToFontCharacters(utf8);
  const std::string_view text = TrimSpaces(converted.utf8);
  if (text.empty()) {
    diagnostics_.Error(place, std::string("empty ") + what);
    return std::nullopt;
  }
  VisualLine visual = ToVisualCp862(text);
  if (visual.problem) {
    diagnostics_.Error(place, std::string(what) + ": " + *visual.problem);
    return std::nullopt;
  }
  if (visual.bytes.size() > kLongestGameText) {
    diagnostics_.Error(place, std::string(what) + " of " + std::to_string(visual.bytes.size()) +
                                  " characters: the game reads at most " +
                                  std::to_string(kLongestGameText));
    return std::nullopt;
  }
  notes_.Add(converted.done, position);
  return PackText{std::move(visual.bytes), place};
}

}  // namespace himur::content
