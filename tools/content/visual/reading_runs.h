// The stretches of a line that a reader reads left to right inside Hebrew: numbers, formulas
// and Latin words with the signs, brackets and spaces between them ("(12 - 4) : 2", "-(-3)",
// "H2O", "10%", "New York"), found in the line as it is typed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace himur::content {

struct TextRun {
  size_t begin;
  size_t end;  // one past the last character
};

// The runs of `text` in reading order, in order. Hebrew letters and bidi controls divide the
// line into stretches; a stretch that holds a digit or a Latin letter (IsLeftToRightCore)
// holds one run, which is the stretch without what a run cannot begin or end with. It
// - begins with a digit or letter, or with signs (IsClingingSign) and opening brackets it
//   closes itself directly before one ("-5" and "-(-3)" are runs), but not with a sign that
//   follows a Hebrew letter (the hyphen of "ל-7" is the prefix's);
// - ends likewise with a digit or letter, or with signs and closing brackets it opens itself
//   directly after one ("10%", "C++", "(3+4)"), but not with a sign before a Hebrew letter;
// so that a full stop, a question mark or a space at its ends stays outside.
std::vector<TextRun> LeftToRightRuns(std::u32string_view text);

// The Unicode bidi marks, embeddings, overrides and isolates.
bool IsBidiControl(char32_t c);
// LRO and RLO, which force an order on everything up to their PDF.
bool IsBidiOverride(char32_t c);

}  // namespace himur::content
