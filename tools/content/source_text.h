// One text of an author's source (a line of the source format or a spreadsheet cell) turned
// into game bytes with the same checks everywhere, and the splitting of a source into lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content_pack.h"
#include "diagnostics.h"

namespace himur::content {

inline constexpr size_t kLongestText = 255;  // the game reads at most 255 bytes of a line

// Without spaces, tabs and CRs at either end.
std::string_view Trim(std::string_view text);

// A line of a source that is neither blank nor a comment ('#' first), trimmed.
struct ContentLine {
  int number;
  std::string text;
};
std::vector<ContentLine> SplitContentLines(std::string_view utf8);

// A level as written ("3", "+3", "-1"): nullopt unless a whole number in -32768..32767.
std::optional<int16_t> ParseLevel(std::string_view digits);

// A subject's name (its question file without ".dat"): lower-case ASCII letters, digits, '_'
// and '-'; a reserved name would overwrite one of the other content files.
bool IsSubjectName(std::string_view name);
bool IsReservedName(std::string_view name);

// A text of the sources (UTF-8, reading order) in game bytes: `what` ("question", "answer",
// ...) names it in messages. Nullopt, with an error at `place`, when it is empty or cannot be
// shown or read whole by the game.
std::optional<PackText> GameText(std::string_view utf8, const Place& place, const char* what,
                                 Diagnostics& diagnostics);

}  // namespace himur::content
