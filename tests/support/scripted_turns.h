// Whole turns on the test double: a small valid set of content files, the keys of a turn
// laid out on the fake clock, and the random draws that decide a turn's question.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/scripted/scripted_platform.h"
#include "text/cp862.h"

namespace himur::testing {

// Four subjects sharing "q.dat", whose records 1..3 have levels 1..3 (record k asks "?k"
// and answers kSmallContentAnswers[k - 1]) and record 4 a level never asked; one remark in
// each message file.
inline constexpr HebrewText kSmallContentAnswers[4] = {Cp862("תחא"), Cp862("םיית"), Cp862("שולש"),
                                                       Cp862("עברא")};
void WriteSmallContent(const std::filesystem::path& folder);

// Pushes the draws of one turn over the small content: the four subjects in file order,
// every row at odds 1:`odds`, the question of that level, the other three records' answers
// as the wrong ones, the right answer in row `rightRow`, the only remark.
void PushTurnDraws(ScriptedPlatform& platform, int odds, int rightRow);

// Keys of successive turns, each turn's keys available a minute after the previous turn's.
// A turn takes far less than that on the fake clock (the timer runs out after about 17 s),
// so every key reaches the step it is meant for, and a turn without an answer times out.
class TurnKeys {
 public:
  TurnKeys(ScriptedPlatform& platform, int64_t start) : platform_(platform), at_(start) {}

  // The stake and Enter, the subject row, then the answer key (0: none, the time runs out).
  void Turn(const std::string& stake, char subjectRow, char answer);
  // One key a minute later, such as the play-again answer.
  void Key(char key);

 private:
  void Push(char key) { platform_.PushKeyAt(at_, static_cast<uint8_t>(key)); }

  ScriptedPlatform& platform_;
  int64_t at_;
};

}  // namespace himur::testing
