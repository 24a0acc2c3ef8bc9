// The record of each turn a game tells its observer (the page's results): the player, the
// topic, the odds, the stake, the question, the answer given, how it was settled and the
// balance after it, for every turn that asked a question and for no other.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game_fixture.h"
#include "platform/key_codes.h"
#include "platform/scripted/key_script.h"
#include "scripted_turns.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

struct Recorder : TurnObserver {
  void GameStarted() override { events.push_back("start"); }
  void TurnPlayed(const TurnRecord& record) override {
    records.push_back(record);
    events.push_back("turn");
  }
  void GameEnded() override { events.push_back("end"); }
  std::vector<TurnRecord> records;
  std::vector<std::string> events;
};

class TurnRecordTest : public GameTest {
 protected:
  TurnRecordTest() { WriteSmallContent(folder); }
};

TEST_F(TurnRecordTest, EveryTurnThatAskedAQuestionIsToldAsItWasPlayed) {
  platform.SetClock(At(12, 0, 0), 1);
  platform.PushKeys(Keys("2sb<Enter>rh<Enter>"));
  TurnKeys keys(platform, platform.Now());
  PushTurnDraws(platform, 2, 3);
  keys.Turn("500", '2', '3');  // player 1, right at 1:2: 2000
  PushTurnDraws(platform, 1, 1);
  keys.Turn("100", '1', 0);  // player 2, the time runs out: 900
  PushTurnDraws(platform, 3, 2);
  keys.Turn("2000", '4', '1');  // player 1, wrong at 1:3: bankrupt
  keys.Key('k');

  Recorder recorder;
  Game g(platform, folder);
  g.SetTurnObserver(&recorder);
  g.Run();

  const HebrewText first = Cp862("נד");
  const HebrewText second = Cp862("יר");
  struct Expected {
    HebrewText player;
    HebrewText subject;
    int16_t odds;
    int32_t stake;
    HebrewText question;
    HebrewText answer;
    TurnOutcome outcome;
    int32_t balance;
  };
  const Expected expected[] = {
      {first, Cp862("רפס"), 2, 500, HebrewText("?2"), kSmallContentAnswers[1], TurnOutcome::kRight,
       2000},
      {second, Cp862("תוצרא"), 1, 100, HebrewText("?1"), HebrewText(), TurnOutcome::kTimeOut, 900},
      {first, Cp862("טרופס"), 3, 2000, HebrewText("?3"), kSmallContentAnswers[0],
       TurnOutcome::kWrong, 0},
  };
  ASSERT_EQ(recorder.records.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i + 1);
    const TurnRecord& r = recorder.records[i];
    EXPECT_EQ(r.turn, static_cast<int>(i + 1));
    EXPECT_EQ(r.player, expected[i].player);
    EXPECT_EQ(r.subject, expected[i].subject);
    EXPECT_EQ(r.odds, expected[i].odds);
    EXPECT_EQ(r.stake, expected[i].stake);
    EXPECT_EQ(r.question, expected[i].question);
    EXPECT_EQ(r.answerGiven, expected[i].answer);
    EXPECT_EQ(r.outcome, expected[i].outcome);
    EXPECT_EQ(r.balanceAfter, expected[i].balance);
  }
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "turn", "turn", "turn", "end"}));
}

TEST_F(TurnRecordTest, ATurnLeftByEscBeforeItsQuestionIsNotTold) {
  platform.SetClock(At(12, 0, 0), 1);
  platform.PushKeys(Keys("2sb<Enter>rh<Enter>"));
  platform.PushKey(kEsc);  // at the first stake
  platform.PushKey('k');
  Recorder recorder;
  Game g(platform, folder);
  g.SetTurnObserver(&recorder);
  g.Run();
  EXPECT_TRUE(recorder.records.empty());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "end"}));
}

}  // namespace
}  // namespace himur::testing
