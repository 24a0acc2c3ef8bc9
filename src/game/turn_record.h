// What one turn of a game was, for a page that keeps a class's results until it offers them
// for download: who played, the topic, the odds and the stake, the question, the answer
// given, how it was settled and the balance after it. The desktop game keeps none.
#pragma once

#include <cstdint>

#include "text/hebrew_text.h"

namespace himur {

enum class TurnOutcome : uint8_t { kRight, kWrong, kTimeOut };

struct TurnRecord {
  int turn = 0;  // 1 for the game's first turn
  HebrewText player;
  HebrewText subject;  // the topic's title
  int16_t odds = 0;    // 1..3: the odds were 1:odds
  int32_t stake = 0;
  HebrewText question;
  HebrewText answerGiven;  // empty when the time ran out or Esc was pressed
  TurnOutcome outcome = TurnOutcome::kWrong;
  int32_t balanceAfter = 0;
};

// Told of each turn in which a question was asked, and of the start and end of each game.
class TurnObserver {
 public:
  virtual ~TurnObserver() = default;
  virtual void GameStarted() {}
  virtual void TurnPlayed(const TurnRecord& record) = 0;
  virtual void GameEnded() {}
};

}  // namespace himur
