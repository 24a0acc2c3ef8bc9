// What the browser's program entry asks of the page around it: the pack to play as the
// working folder, the news of how a run ended, the wait for the player to start afresh, and
// the turns of each game for the class's results.
#pragma once

#include "game/turn_record.h"
#include "platform/program_stop.h"

namespace himur {

// The page writes the pack to play into the file system and makes its folder the working one.
void EnterPagePackFolder();
// The page keeps the last screen and shows how the run ended, with both report texts.
void TellPageEnded(const ProgramStop& stop);
// Gives the page its turn until the player asks for another run.
void WaitForPageRestart();

// Tells the page of each game's start and end and of each turn played, which it keeps for
// the class's results until they are downloaded or the next game starts.
class PageResults : public TurnObserver {
 public:
  void GameStarted() override;
  void TurnPlayed(const TurnRecord& record) override;
  void GameEnded() override;
};

}  // namespace himur
