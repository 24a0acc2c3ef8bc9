// The right one of a question's numbered answers, as the answer column of another app's
// template names it, and the questions of kinds the game cannot play.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace himur::content {

// What an answer column names among `answers` (the texts of the numbered answer cells, empty
// where a cell is empty): one answer by its number ("2"), its letter ("B", "ב") or its text;
// several ("1,3"), which the game cannot play; none (an empty cell: an open question or a
// poll); or nothing it can tell.
struct AnswerChoice {
  enum Kind { kOne, kSeveral, kNone, kUnknown };
  Kind kind;
  size_t index = 0;  // of the one answer named, from 0
};
AnswerChoice ChosenAnswer(std::string_view cell, const std::vector<std::string_view>& answers);

// What cells that mark the right answers name, one cell under each answer: a letter or a
// number names that answer, any other mark ("x") the answer whose cell it is under.
AnswerChoice MarkedAnswer(const std::vector<std::string_view>& marks,
                          const std::vector<std::string_view>& answers);

// True for a question kind of another app the game cannot play ("Poll", "Open-Ended",
// "Checkbox", "True/False"...); an empty cell or an unknown kind is played as multiple choice.
bool IsUnplayableKind(std::string_view kind);

// True when a question's answers are only true and false ("True", "False"; "נכון", "לא נכון").
bool IsTrueOrFalse(const std::vector<std::string_view>& answers);

}  // namespace himur::content
