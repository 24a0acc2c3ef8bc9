// Bet entry: the prompt with the name and balance, the digits accepted and refused against
// the balance, Backspace's black bars, Enter and Esc, and the band cleared on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/scripted/key_script.h"
#include "recording_platform.h"
#include "screen/banner_texts.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

// Each case sets a player's balance, queues key bytes on a recording platform, runs one whole bet
// entry and compares the resulting state and pixels with what is expected. The platform keeps a
// copy of the screen before each key read, so a test can look at the prompt and digits that are
// gone once the entry returns. The graph must be initialised before anything is painted, and keys
// must be queued before the entry starts. Tests of one entry share the fixture's game, while
// looped cases build a fresh one so that pixels and leftover keys cannot carry over.
constexpr std::string_view kCurrency = "\x28\x87\x22\x99\x20";
constexpr HebrewText kQuestion = Cp862(" ךל שי) ?רמהל הצור התא המכ לע .ךרות ,");
constexpr uint8_t kWhite = 15;

// A bet entry of its own for slot 1 with `balance`, for cases that each need a fresh screen.
struct FreshBet {
  // The game keeps working on the platform it is given here, so InitGraph comes after both are
  // built and before a test paints.
  FreshBet(const std::filesystem::path& folder, int32_t balance) : game(platform, folder) {
    platform.InitGraph();
    game.state.currentPlayer = 1;
    game.state.balances[1] = balance;
    // Starts at 1, not 0, so that a case expecting 0 after an immediate Esc proves that the entry
    // resets the stake.
    game.state.bet = 1;
  }
  void Paint(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    platform.SetFillStyle(1, colour);
    platform.Bar(x1, y1, x2, y2);
  }
  void Run(std::string_view keys) {
    platform.PushKeys(keys);
    game.TakeBet();
  }

  // Declared before `game`, since members are built in this order and the game's constructor takes
  // the platform.
  RecordingPlatform platform;
  Game game;
};

class TakeBetTest : public GameTest {
 protected:
  TakeBetTest() : bets(snapshots, folder) {}

  void SetUp() override {
    snapshots.InitGraph();
    bets.state.playerCount = 2;
    bets.state.currentPlayer = 2;
    bets.state.playerNames[1] = Cp862("ינד");
    bets.state.playerNames[2] = Cp862("הנבל");
    // Slot 1 gets a balance far below those used for slot 2, so a limit taken from the wrong slot
    // would show.
    bets.state.balances[1] = 7;
    bets.state.bet = 1;
  }

  void Paint(int x1, int y1, int x2, int y2, uint8_t colour) {
    snapshots.SetFillStyle(1, colour);
    snapshots.Bar(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                  static_cast<int16_t>(y2));
  }

  // Runs the bet entry for the current player (slot 2) with `balance` and the key bytes.
  void TakeBet(int32_t balance, std::string_view keys) {
    bets.state.balances[2] = balance;
    snapshots.PushKeys(keys);
    bets.TakeBet();
  }

  RecordingPlatform snapshots;
  Game bets;
};

// Joins the parts in the order they are drawn from the left, so the name, which a right-to-left
// reader meets first, is appended last. Currency and question take 42 cells: with 4 digits and a
// 5-letter name that makes 51.
HebrewText PromptFor(int32_t balance, const HebrewText& name) {
  HebrewText prompt(kCurrency);
  return prompt.Append(DecimalText(balance)).Append(kQuestion).Append(name);
}

TEST_F(TakeBetTest, PromptNamesTheCurrentPlayerAndBalanceUnderTheBanner) {
  const HebrewText name = Cp862("הנבלל");
  bets.state.playerNames[2] = name;
  TakeBet(1000, Keys("<Esc>"));
  // Index 0 is the screen before the first key, the moment when the prompt is complete and the
  // band is not yet cleared.
  const Framebuffer& screen = snapshots.beforeKeyRead.at(0);
  const HebrewText prompt = PromptFor(1000, name);
  ASSERT_EQ(prompt.size(), 51u);
  // The prompt ends at a fixed right edge: 150 + 51 * 8 = 558.
  EXPECT_TRUE(TextAt(screen, 150, 80, prompt));
  EXPECT_TRUE(RegionIs(screen, 12, 80, 149, 87, 0));
  EXPECT_TRUE(TextAt(screen, 132, 400, kTitleLine));
  EXPECT_TRUE(TextAt(screen, 52, 420, kWebAddressLine));
  // The banner stays after the prompt band is cleared.
  EXPECT_TRUE(TextAt(snapshots.Screen(), 132, 400, kTitleLine));
}

// Six digits and a 15-letter name give 63 cells, and 558 - 63 * 8 = 54, so the text grows
// leftwards and still starts inside the band, whose left edge is 12.
TEST_F(TakeBetTest, LongestPromptBeginsAtFiftyFour) {
  const HebrewText name = Cp862("ףץתשרקצפעסנמלכי");
  bets.state.playerNames[2] = name;
  TakeBet(999999, Keys("<Esc>"));
  const HebrewText prompt = PromptFor(999999, name);
  ASSERT_EQ(prompt.size(), 63u);
  EXPECT_TRUE(TextAt(snapshots.beforeKeyRead.at(0), 54, 80, prompt));
}

struct StakeCase {
  const char* name;
  int32_t balance;
  std::string keys;  // the last key ends the entry
  int32_t bet;
  std::string shown;  // the digits echoed from x 308 before the last key
  bool abort;
};

TEST_F(TakeBetTest, DigitsAgainstTheBalance) {
  using namespace std::string_view_literals;
  // A digit is taken only if the stake times ten plus the digit stays within the balance. With 250
  // and the keys 3005, 3 and 30 pass, then 300 and 305 are refused and 30 stands. The F1 case
  // needs the sv literal because that key arrives as a zero byte followed by ';', and a plain C
  // string would end at the zero.
  const StakeCase cases[] = {
      {"the whole balance; a further digit refused", 1000, Keys("010000<Enter>"), 1000, "1000",
       false},
      {"no leading zero; 10 typed as 1, 0", 1000, Keys("0010<Enter>"), 10, "10", false},
      {"250: 30 accepted, 300 and 305 refused", 250, Keys("3005<Enter>"), 30, "30", false},
      {"250: the balance itself accepted", 250, Keys("250<Enter>"), 250, "250", false},
      {"250: 251 refused", 250, Keys("251<Enter>"), 25, "25", false},
      {"5: 6 to 9 refused, then no second digit", 5, Keys("678950123456789<Enter>"), 5, "5", false},
      {"Enter with nothing typed is ignored", 1000, Keys("<Enter><Enter>7<Enter>"), 7, "7", false},
      {"letters, space and F1 are ignored", 1000, Keys("a \0;4<Enter>"sv), 4, "4", false},
      {"Esc keeps the digits typed so far", 1000, Keys("12<Esc>"), 12, "12", true},
      {"Esc at once leaves the stake at 0", 1000, Keys("<Esc>"), 0, "", true},
      {"Backspace down to 0, then Enter ignored", 1000, Keys("7<Backspace><Enter>2<Enter>"), 2, "2",
       false},
      {"Backspace with nothing typed", 1000, Keys("<Backspace>5<Enter>"), 5, "5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshBet fresh(folder, c.balance);
    fresh.Run(c.keys);
    EXPECT_EQ(fresh.game.state.bet, c.bet);
    EXPECT_EQ(fresh.game.state.abortRequested, c.abort);
    // Nothing may be left over: an entry that ended early, say on an Enter it should ignore, would
    // leave keys behind.
    EXPECT_EQ(fresh.platform.KeysLeft(), 0u);
    // The last snapshot precedes the key that ends the entry, so the echoed digits are still
    // there.
    const Framebuffer& typed = fresh.platform.beforeKeyRead.back();
    EXPECT_TRUE(TextAt(typed, 308, 100, HebrewText(c.shown)));
    EXPECT_TRUE(RegionIs(typed, 290, 100, 307, 110, 0));
    // Digits are 8 pixels wide, so "1000" fills 308 to 339 and blank space must begin at 340. A
    // refused digit that was echoed anyway would show up here.
    EXPECT_TRUE(RegionIs(typed, 308 + 8 * static_cast<int>(c.shown.size()), 100, 400, 110, 0));
  }
}

TEST_F(TakeBetTest, BackspaceErasesTheLastDigitWithAnElevenPixelBar) {
  // White paint under the digits makes the exact edges of a black bar visible.
  Paint(290, 95, 350, 115, kWhite);
  TakeBet(250, Keys("30<Backspace><Enter>"));
  EXPECT_EQ(bets.state.bet, 3);
  // Snapshot 3 comes after 3, 0 and Backspace, just before Enter.
  const Framebuffer& screen = snapshots.beforeKeyRead.at(3);
  EXPECT_TRUE(TextAt(screen, 308, 100, HebrewText("3"), 7, kWhite));
  // The rows under the 8-row glyph are still white, so the bar did not reach the cell of the
  // remaining digit.
  EXPECT_TRUE(RegionIs(screen, 308, 108, 315, 110, kWhite));
  // The erased 0 stood at 316, and the bar covers 316 to 326 and 100 to 110, both ends included.
  EXPECT_TRUE(RegionIs(screen, 316, 100, 326, 110, 0));
  EXPECT_TRUE(RegionIs(screen, 327, 95, 350, 115, kWhite));
  EXPECT_TRUE(RegionIs(screen, 290, 99, 350, 99, kWhite));
  EXPECT_TRUE(RegionIs(screen, 290, 111, 350, 111, kWhite));
  EXPECT_EQ(screen.FillColour(), 0);
}

TEST_F(TakeBetTest, BackspaceToNothingBlanksBothFirstCells) {
  for (const std::string& keys : {Keys("7<Backspace>5<Enter>"), Keys("<Backspace>5<Enter>")}) {
    SCOPED_TRACE(keys);
    FreshBet fresh(folder, 1000);
    fresh.Paint(290, 95, 350, 115, kWhite);
    fresh.Run(keys);
    EXPECT_EQ(fresh.game.state.bet, 5);
    // Each key here is one byte, so size - 2 is the index of the read that takes the '5': 2 for
    // the first sequence, 1 for the second.
    const Framebuffer& screen = fresh.platform.beforeKeyRead.at(keys.size() - 2);  // before the '5'
    EXPECT_TRUE(RegionIs(screen, 308, 100, 326, 110, 0));
    EXPECT_TRUE(RegionIs(screen, 290, 95, 307, 115, kWhite));
    EXPECT_TRUE(RegionIs(screen, 327, 95, 350, 115, kWhite));
    EXPECT_TRUE(RegionIs(screen, 308, 99, 326, 99, kWhite));
    EXPECT_TRUE(RegionIs(screen, 308, 111, 326, 111, kWhite));
  }
}

TEST_F(TakeBetTest, BandIsClearedAndBlackFillLeftAfterEnterAndEsc) {
  for (const std::string& keys : {Keys("5<Enter>"), Keys("5<Esc>")}) {
    SCOPED_TRACE(keys);
    FreshBet fresh(folder, 1000);
    // With the whole screen white, the one-pixel lines checked around the band show that clearing
    // stops exactly at its edges.
    fresh.Paint(0, 0, 639, 479, kWhite);
    fresh.Run(keys);
    EXPECT_EQ(fresh.game.state.bet, 5);
    const Framebuffer& after = fresh.platform.Screen();
    EXPECT_TRUE(RegionIs(after, 12, 80, 620, 110, 0));
    EXPECT_TRUE(RegionIs(after, 12, 79, 620, 79, kWhite));
    EXPECT_TRUE(RegionIs(after, 12, 111, 620, 111, kWhite));
    EXPECT_TRUE(RegionIs(after, 11, 80, 11, 110, kWhite));
    EXPECT_TRUE(RegionIs(after, 621, 80, 621, 110, kWhite));
    EXPECT_EQ(after.FillPattern(), 1);
    EXPECT_EQ(after.FillColour(), 0);
  }
}

// Against slot 1's balance of 7 even the first 9 would be refused.
TEST_F(TakeBetTest, StakeIsBoundByTheCurrentPlayersBalance) {
  // Slot 1 holds 7; the player in slot 2 may stake up to their own 1000.
  TakeBet(1000, Keys("999<Enter>"));
  EXPECT_EQ(bets.state.bet, 999);
  EXPECT_TRUE(TextAt(snapshots.beforeKeyRead.back(), 308, 100, HebrewText("999")));
}

TEST_F(TakeBetTest, EscStopsReadingAtOnce) {
  TakeBet(1000, Keys("3<Esc>4<Enter>"));
  EXPECT_EQ(bets.state.bet, 3);
  EXPECT_TRUE(bets.state.abortRequested);
  // The 4 and the Enter stay queued, which shows that Esc ended the loop instead of only setting
  // the flag.
  EXPECT_EQ(snapshots.KeysLeft(), 2u);
}

TEST_F(TakeBetTest, AbortOnEntryDrawsAndReadsNothing) {
  bets.state.abortRequested = true;
  // An arbitrary stake that neither a reset to 0 nor the queued 5 could produce.
  bets.state.bet = 37;
  snapshots.PushKeys(Keys("5<Enter>"));
  // Counted after the setup, so only drawing done by the entry itself can change it.
  const int drawsBefore = snapshots.DrawCalls();
  bets.TakeBet();
  EXPECT_EQ(bets.state.bet, 37);
  EXPECT_TRUE(bets.state.abortRequested);
  EXPECT_EQ(snapshots.DrawCalls(), drawsBefore);
  EXPECT_EQ(snapshots.ReadKeyCalls(), 0);
  EXPECT_TRUE(RegionIs(snapshots.Screen(), 0, 0, 639, 479, 0));
}

}  // namespace
}  // namespace himur::testing
