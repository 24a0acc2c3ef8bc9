// A subject.dat of one, two or three different titles: the offer shows that many rows with
// their odds, takes only their keys and Esc, and plays the chosen subject as any other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/scripted/key_script.h"
#include "screen_check.h"

namespace himur::testing {
namespace {

struct ShortOfferCase {
  const char* name;
  std::vector<std::string> titles;     // subject.dat's records, all on q.dat
  std::vector<uint16_t> subjectDraws;  // every rejected draw included
  std::vector<const char*> rows;       // the offer's rows as drawn
  const char* keys;                    // the last one chooses
  const char* heading;                 // the chosen subject's title
};

class ShortOfferTest : public GameTest {
 protected:
  ShortOfferTest() {
    platform.InitGraph();
    game->state.currentPlayer = 1;
    game->state.playerCount = 2;
    WriteContentFile(
        "q.dat", Lines({"4", "1", "Q1", "a1", "2", "Q2", "a2", "3", "Q3", "a3", "1", "Q4", "a4"}));
  }
};

TEST_F(ShortOfferTest, FewerThanFourTitlesOfferAsManyRowsAndTakeOnlyTheirKeys) {
  const ShortOfferCase cases[] = {
      {"one title, written twice", {"A", "A"}, {1}, {"A .1"}, "2345<Enter>1", "A"},
      {"two titles", {"A", "B", "A"}, {2, 0, 1}, {"A .1", "B .2"}, "34502", "B"},
      {"three titles", {"A", "B", "A", "C"}, {3, 0, 2, 1}, {"C .1", "A .2", "B .3"}, "43", "B"},
  };
  for (const ShortOfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = {std::to_string(c.titles.size())};
    for (const std::string& title : c.titles) {
      lines.push_back("q.dat");
      lines.push_back(title);
    }
    std::string subjects;
    for (const std::string& line : lines) subjects += line + "\r\n";
    WriteContentFile("subject.dat", subjects);
    platform.InitGraph();
    const size_t before = platform.Draws().size();
    for (const uint16_t draw : c.subjectDraws) platform.PushDraws({draw});
    for (size_t k = 0; k < c.rows.size(); ++k) platform.PushDraws({0});  // odds 1:1 each
    platform.PushDraws({0, 1, 2, 3, 0});  // question 1, its wrong answers, correctSlot 1
    platform.PushKeys(Keys(c.keys));
    game->ChooseSubjectAndQuestion();

    const auto& draws = platform.Draws();
    std::vector<uint16_t> oddsRanges;
    for (size_t i = before + c.subjectDraws.size();
         i < before + c.subjectDraws.size() + c.rows.size(); ++i) {
      oddsRanges.push_back(draws[i].n);
    }
    EXPECT_EQ(oddsRanges, std::vector<uint16_t>(c.rows.size(), 3));
    EXPECT_EQ(draws.size() - before, c.subjectDraws.size() + c.rows.size() + 5);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(game->state.subjectOdds[k], k <= static_cast<int>(c.rows.size()) ? 1 : 0) << k;
    }
    EXPECT_EQ(platform.KeysLeft(), 0u);
    EXPECT_FALSE(game->state.abortRequested);
    EXPECT_EQ(game->state.questionText.str(), "Q1");
    EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 304, 40, HebrewText(c.heading)));
  }
}

TEST_F(ShortOfferTest, TheOfferShowsOnlyItsRowsAndEscEndsTheGame) {
  WriteContentFile("subject.dat", Lines({"3", "q.dat", "A", "q.dat", "B", "q.dat", "A"}));
  platform.PushDraws({0, 1, 2});  // A, then B; odds 1:3 for both rows
  platform.PushDraws({2});
  platform.PushKeys(Keys("34<Esc>"));
  game->ChooseSubjectAndQuestion();
  EXPECT_TRUE(game->state.abortRequested);
  EXPECT_EQ(platform.Draws().size(), 4u);
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 80, HebrewText("A .1")));
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 516, 100, HebrewText("B .2")));
  EXPECT_TRUE(RightAlignedTextAt(platform.Screen(), 200, 100, HebrewText("1:3")));
  EXPECT_TRUE(RegionIs(platform.Screen(), 12, 112, 600, 160, 0));  // rows 3 and 4 stay blank
}

}  // namespace
}  // namespace himur::testing
