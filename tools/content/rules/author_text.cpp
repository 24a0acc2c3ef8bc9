// Converting an author's text and collecting the note of what the conversion did.
#include "rules/author_text.h"

#include <algorithm>
#include <utility>

#include "content/content_bytes.h"
#include "messages/message.h"
#include "plain/utf8_coding.h"
#include "visual/reading_runs.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

AuthorTexts::AuthorTexts(std::string file, Diagnostics& diagnostics, PositionUnit unit)
    : AuthorTexts(Place{std::move(file), 0}, diagnostics, unit) {}

AuthorTexts::AuthorTexts(Place notePlace, Diagnostics& diagnostics, PositionUnit unit)
    : notePlace_(std::move(notePlace)), diagnostics_(diagnostics), notes_(unit) {}

AuthorTexts::~AuthorTexts() {
  if (notes_.Empty()) return;
  Place place = notePlace_;
  place.line = notes_.FirstPosition();
  diagnostics_.Note(place, notes_.Note());
}

PackText AuthorTexts::Text(std::string_view utf8, const Place& place, int position,
                           const Message& what) {
  // Tabs and no-break spaces become spaces first, so that they are trimmed like spaces.
  const ConvertedText converted = ConvertToFontCharacters(utf8);
  const std::string_view text = TrimSpaces(converted.utf8);
  if (text.empty()) {
    diagnostics_.Error(place, Message("empty {1}", what));
    return {{}, place};
  }
  // Every character but a bidi control becomes one byte: a text too long is told so before
  // it is ordered, which takes longer the longer the line.
  const std::u32string characters = DecodeUtf8(text).value_or(std::u32string());
  const auto length = static_cast<size_t>(std::count_if(
      characters.begin(), characters.end(), [](char32_t c) { return !IsBidiControl(c); }));
  if (length > kMaxTextBytes) {
    diagnostics_.Error(place, Message("{1} of {2} characters: the game reads at most {3}", what,
                                      length, kMaxTextBytes));
    return {{}, place};
  }
  const ErrorWatch converting(diagnostics_);
  std::string visual = ToVisualCp862(text, place, what, diagnostics_);
  if (converting.Failed()) return {{}, place};
  notes_.Add(converted.done, position);
  return {std::move(visual), place};
}

}  // namespace himur::content
