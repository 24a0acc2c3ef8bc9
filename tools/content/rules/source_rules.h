// The rules that source files and spreadsheets share: trimming, the splitting of a source
// into content lines, levels, and the names a subject's question file may have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_folder.h"

namespace himur::content {

// The game uses only the first 79 bytes of a question file's name.
inline constexpr size_t kLongestQuestionFile = kContentNameBytes;

// Without spaces, tabs, CRs and no-break spaces (which word processors put at the start of a
// line) at either end.
std::string_view Trim(std::string_view text);

// A line of a source that is neither blank nor a comment ('#' first), trimmed.
struct SourceTextLine {
  int number;
  std::string text;
};
std::vector<SourceTextLine> SplitContentLines(std::string_view utf8);

// A level as written ("3", "+3", "-1"): nullopt unless a whole number in -32768..32767.
std::optional<int16_t> ParseLevel(std::string_view digits);

// A subject's name (its question file without ".dat"): lower-case ASCII letters, digits, '_'
// and '-'; a reserved name would overwrite one of the other content files.
bool IsSubjectName(std::string_view name);
bool IsReservedName(std::string_view name);

}  // namespace himur::content
