// Reading the cell that names a question's right answer among its numbered answers, and the
// kinds of question of other apps the game cannot play, by tables of their words.
#include "sheets/answer_choice.h"

#include <algorithm>
#include <string>

#include "rules/source_rules.h"

namespace himur::content {
namespace {

// The letters that name the answers in order, in English and in Hebrew.
constexpr std::string_view kAnswerLetters[][2] = {
    {"a", "א"}, {"b", "ב"}, {"c", "ג"}, {"d", "ד"}, {"e", "ה"}, {"f", "ו"},
};

// Question kinds of other apps that have no single right answer among four: several right
// answers, answers typed or drawn, polls, true or false, and puzzles.
constexpr std::string_view kUnplayableKinds[] = {
    "checkbox",
    "multiple answer",
    "multiple select",
    "fill-in-the-blank",
    "fill in the blank",
    "open-ended",
    "open ended",
    "open",
    "poll",
    "draw",
    "true/false",
    "true or false",
    "type answer",
    "short answer",
    "essay",
    "word cloud",
    "puzzle",
    "slider",
    "matching",
    "reorder",
    "שאלה פתוחה",
    "פתוחה",
    "סקר",
    "נכון/לא נכון",
    "נכון או לא נכון",
    "השלמה",
};

constexpr std::string_view kTrueFalseWords[] = {"true", "false", "נכון", "לא נכון"};

// Lower-case ASCII, one space between words, no spaces at the ends.
std::string Folded(std::string_view text) {
  std::string result;
  for (const char c : LowerAscii(Trim(text))) {
    if (c == ' ' && (result.empty() || result.back() == ' ')) continue;
    result += c;
  }
  return result;
}

// The answer one word of the cell names, from 0, or nullopt.
std::optional<size_t> NamedAnswer(std::string_view word, size_t count) {
  if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    const size_t number = word.size() <= 2 ? std::stoul(std::string(word)) : 0;
    return number >= 1 && number <= count ? std::optional<size_t>(number - 1) : std::nullopt;
  }
  const std::string letter = LowerAscii(word);
  for (size_t i = 0; i < std::size(kAnswerLetters) && i < count; ++i) {
    if (letter == kAnswerLetters[i][0] || letter == kAnswerLetters[i][1]) return i;
  }
  return std::nullopt;
}

}  // namespace

AnswerChoice ChosenAnswer(std::string_view cell, const std::vector<std::string_view>& answers) {
  cell = Trim(cell);
  if (cell.empty()) return {AnswerChoice::kNone};
  // The text of one of the answers, as some templates take it.
  for (size_t i = 0; i < answers.size(); ++i) {
    if (!answers[i].empty() && Trim(answers[i]) == cell) return {AnswerChoice::kOne, i};
  }
  // Numbers or letters, one or several, between commas, semicolons or spaces.
  std::vector<size_t> named;
  size_t start = 0;
  while (start <= cell.size()) {
    const size_t end = std::min(cell.find_first_of(",; ", start), cell.size());
    const std::string_view word = cell.substr(start, end - start);
    if (!word.empty()) {
      const auto index = NamedAnswer(word, answers.size());
      if (!index) return {AnswerChoice::kUnknown};
      if (std::find(named.begin(), named.end(), *index) == named.end()) named.push_back(*index);
    }
    start = end + 1;
  }
  if (named.empty()) return {AnswerChoice::kUnknown};
  if (named.size() > 1) return {AnswerChoice::kSeveral};
  return {AnswerChoice::kOne, named.front()};
}

AnswerChoice MarkedAnswer(const std::vector<std::string_view>& marks,
                          const std::vector<std::string_view>& answers) {
  std::vector<size_t> named;
  for (size_t k = 0; k < marks.size(); ++k) {
    const std::string_view mark = Trim(marks[k]);
    if (mark.empty()) continue;
    const size_t index = NamedAnswer(mark, answers.size()).value_or(k);
    if (std::find(named.begin(), named.end(), index) == named.end()) named.push_back(index);
  }
  if (named.empty()) return {AnswerChoice::kNone};
  if (named.size() > 1) return {AnswerChoice::kSeveral};
  return {AnswerChoice::kOne, named.front()};
}

bool IsUnplayableKind(std::string_view kind) {
  const std::string folded = Folded(kind);
  return std::find(std::begin(kUnplayableKinds), std::end(kUnplayableKinds), folded) !=
         std::end(kUnplayableKinds);
}

bool IsTrueOrFalse(const std::vector<std::string_view>& answers) {
  size_t given = 0;
  for (const std::string_view answer : answers) {
    if (Trim(answer).empty()) continue;
    ++given;
    if (std::find(std::begin(kTrueFalseWords), std::end(kTrueFalseWords), Folded(answer)) ==
        std::end(kTrueFalseWords)) {
      return false;
    }
  }
  return given > 0 && given <= 2;
}

}  // namespace himur::content
