// A content pack in memory: subject index, question files and message files, every text in
// the game's CP862 visual-order bytes with the source or .dat line it came from.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/diagnostics.h"

namespace himur::content {

struct PackText {
  std::string bytes;  // CP862, visual order
  Place place;
};

struct PackSubject {
  PackText fileName;  // the question file as named in "subject.dat"
  PackText title;
};

// The level of an extra wrong answer: a record with an empty question that is never asked.
inline constexpr int16_t kExtraAnswerLevel = 0;

struct PackQuestion {
  int16_t level = 0;
  PackText question;
  PackText answer;
  // The question's own wrong answers ("* ANSWER", wrong-answer cells on its row), kept in
  // wrong.dat: the game draws the wrong answers of this question from them while one is left.
  std::vector<PackText> ownAnswers = {};
};

// True for a record that only brings a wrong answer ("- ANSWER", a wrong-answer cell).
bool IsExtraAnswer(const PackQuestion& question);

// True when the game draws all three wrong answers of the question from its own: it has
// three or more that differ from its right answer and from each other.
bool DrawsOnlyOwnAnswers(const PackQuestion& question);

struct PackQuestionFile {
  std::string name;  // as named in "subject.dat"
  Place place;       // where limits of the whole file are reported
  std::vector<PackQuestion> questions;
  bool complete = true;  // false: reading failed, limits of the whole file are not judged
  // The levels of records left out after an error in them (nullopt: the level could not be
  // read): a limit they might have met is not judged, so that one mistake is one error.
  std::vector<std::optional<int16_t>> dropped = {};
};

// True when the file has questions the game asks and each of them draws only its own wrong
// answers: then no answer of one question is ever shown with another.
bool AskedQuestionsDrawOnlyOwnAnswers(const PackQuestionFile& file);

struct PackMessageFile {
  std::string name;  // "true.dat", "false.dat" or "time.dat"
  Place place;
  std::vector<PackText> messages;
  bool complete = true;
};

struct ContentPack {
  Place indexPlace;  // where limits of the subject index are reported
  std::vector<PackSubject> subjects;
  bool indexComplete = true;
  // Subjects left out after an error in their file or title; the count of different titles
  // is not judged where they might have made it up.
  size_t droppedSubjects = 0;
  std::vector<PackQuestionFile> questionFiles;
  std::vector<PackMessageFile> messageFiles;
};

// The pack of a source that could not be read at all (reported where it was met): no limit of
// the subject index is judged, since its subjects were never seen.
inline ContentPack UnreadPack() {
  ContentPack pack;
  pack.indexComplete = false;
  return pack;
}

// The question file of the pack named `name`, or nullptr.
const PackQuestionFile* FindQuestionFile(const ContentPack& pack, std::string_view name);

// The largest count a file can hold (a signed 16-bit number line).
inline constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

// The levels the game asks, 1 to 3, one for each of the odds 1:1 to 1:3; a question of any
// other level only lends its answer.
inline constexpr int kHighestAskedLevel = 3;
constexpr bool IsAskedLevel(int level) {
  return level >= 1 && level <= kHighestAskedLevel;
}

// The game offers four different subjects at once, and a question with four different answers.
inline constexpr size_t kOfferedSubjects = 4;
inline constexpr size_t kShownAnswers = 4;

}  // namespace himur::content
