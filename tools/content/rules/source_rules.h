// The rules that source files and spreadsheets share: the splitting of a source into content
// lines, and levels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace himur::content {

// A line of a source that is neither blank nor a comment ('#' first), trimmed; its text lies
// in the source it was split from.
struct SourceLine {
  int number;  // 1 is the first line
  std::string_view text;
};
// The content lines of a source; lines end at LF, CR LF or CR.
std::vector<SourceLine> SplitSourceLines(std::string_view utf8);

// A level as written ("3", "+3", "-1"): nullopt unless a whole number in -32768..32767.
std::optional<int16_t> ParseLevel(std::string_view digits);

}  // namespace himur::content
