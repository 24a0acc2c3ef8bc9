// The stretches of a line that a reader reads left to right inside Hebrew: digits and Latin
// letters with the operators, brackets and marks between them (100-(20+30), H2O, -5, 10%).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace himur::content {

struct TextRun {
  size_t begin;
  size_t end;  // one past the last character
};

// The runs of `text`, in order. A run is a stretch of digits, ASCII letters and the marks
// + - * / = < > ^ % . , : ( ) [ ] { } that holds a digit or a letter, and
// - begins with a digit, a letter, an opening bracket, or a sign (+ or -) directly before a
//   digit that does not follow a Hebrew letter ("-5" is a run, the hyphen of "ל-7" is not);
// - ends with a digit, a letter, a closing bracket or "%" (a full stop after it is left out);
// - holds only brackets that it closes itself.
// A bidi control ends a run. The same rule finds the runs of a visual line, since a run
// stands on the screen in the order it was typed.
std::vector<TextRun> LeftToRightRuns(std::u32string_view text);

// The Unicode bidi marks, embeddings, overrides and isolates.
bool IsBidiControl(char32_t c);
// LRO and RLO, which force an order on everything up to their PDF.
bool IsBidiOverride(char32_t c);

}  // namespace himur::content
