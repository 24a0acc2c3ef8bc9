// Player registration: the count question, Hebrew names typed through the Latin key map,
// Backspace, the fifteen-letter limit, Esc, and the clearing of the playfield at the end.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/key_codes.h"
#include "platform/scripted/key_script.h"
#include "recording_platform.h"
#include "screen/banner_texts.h"
#include "screen_check.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

using namespace std::string_view_literals;

constexpr HebrewText kCountQuestion = Cp862("?שי םינקחש המכ");
constexpr HebrewText kPrompts[] = {Cp862("?ךמש המ :1 ןקחש"), Cp862("?ךמש המ :2 ןקחש"),
                                   Cp862("?ךמש המ :3 ןקחש"), Cp862("?ךמש המ :4 ןקחש")};

// The layout's key for every position, with the CP862 code of the letter it types.
struct KeyLetter {
  char key;
  uint8_t letter;
};
constexpr KeyLetter kKeyMap[] = {
    {'t', 128}, {'c', 129}, {'d', 130}, {'s', 131}, {'v', 132}, {'u', 133}, {'z', 134},
    {'j', 135}, {'y', 136}, {'h', 137}, {'f', 139}, {'k', 140}, {'n', 142}, {'b', 144},
    {'x', 145}, {'g', 146}, {'p', 148}, {'m', 150}, {'e', 151}, {'r', 152}, {'a', 153},
    {',', 154}, {'l', 138}, {'o', 141}, {'i', 143}, {';', 147}, {'.', 149}, {' ', 32}};

bool TypesALetter(uint8_t byte) {
  for (const auto& entry : kKeyMap)
    if (static_cast<uint8_t>(entry.key) == byte) return true;
  return false;
}

// Visual order: the letter typed last comes first.
HebrewText VisualName(std::initializer_list<uint8_t> typed) {
  std::string bytes;
  for (const uint8_t letter : typed) bytes.insert(bytes.begin(), static_cast<char>(letter));
  return HebrewText(bytes);
}

class RegisterPlayersTest : public ::testing::Test {
 protected:
  RegisterPlayersTest() { game.StartNewGame(); }

  void Register(const std::string& keys) {
    platform.PushKeys(keys);
    game.RegisterPlayers();
    EXPECT_EQ(platform.KeysLeft(), 0u) << "registration stopped before the end of the keys";
  }
  // The screen just before the last key of the script was read.
  const Framebuffer& BeforeLastKey() const { return platform.beforeKeyRead.back(); }

  RecordingPlatform platform;
  Game game{platform, "."};
  GameState& state = game.state;
};

TEST_F(RegisterPlayersTest, OnlyTwoThreeFourOrEscAnswerTheCountQuestion) {
  Register(
      Keys("15a0<Enter><Backspace> 3"
           "t<Enter>"
           "c<Enter>"
           "d<Enter>"));
  EXPECT_EQ(state.playerCount, 3);
  EXPECT_FALSE(state.abortRequested);
  // Before the count was answered, no prompt stood below the question.
  const Framebuffer& beforeThree = platform.beforeKeyRead[7];
  EXPECT_TRUE(RegionIs(beforeThree, 250, 190, 620, 270, 0));
  EXPECT_TRUE(RightAlignedTextAt(beforeThree, 500, 180, kCountQuestion));
  EXPECT_TRUE(RightAlignedTextAt(beforeThree, 500, 400, kTitleLine));
  EXPECT_TRUE(RightAlignedTextAt(beforeThree, 300, 420, kWebAddressLine));
  // The last name's Enter: three prompts at y 200, 220, 240, each with its name, no fourth.
  const Framebuffer& screen = BeforeLastKey();
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(RightAlignedTextAt(screen, 500, 180 + 20 * p, kPrompts[p - 1]));
    EXPECT_TRUE(TextAt(screen, 372, 180 + 20 * p, state.playerNames[p]));
  }
  EXPECT_TRUE(RegionIs(screen, 250, 250, 620, 270, 0));
}

TEST_F(RegisterPlayersTest, CountsTwoAndFourGivePromptsForEachPlayer) {
  for (const auto& [keys, count] : {std::pair{Keys("2t<Enter>c<Enter>"), 2},
                                    std::pair{Keys("4t<Enter>c<Enter>d<Enter>s<Enter>"), 4}}) {
    SCOPED_TRACE(count);
    RecordingPlatform fresh;
    Game g(fresh, ".");
    g.StartNewGame();
    fresh.PushKeys(keys);
    g.RegisterPlayers();
    EXPECT_EQ(g.state.playerCount, count);
    const Framebuffer& screen = fresh.beforeKeyRead.back();
    for (int p = 1; p <= count; ++p)
      EXPECT_TRUE(RightAlignedTextAt(screen, 500, 180 + 20 * p, kPrompts[p - 1]));
  }
}

TEST_F(RegisterPlayersTest, EveryKeyOfTheMapTypesItsLetter) {
  std::string first, second;
  HebrewText expectedFirst, expectedSecond;
  for (size_t i = 0; i < std::size(kKeyMap); ++i) {
    std::string& keys = i < 15 ? first : second;
    HebrewText& name = i < 15 ? expectedFirst : expectedSecond;
    keys += kKeyMap[i].key;
    name.Prepend(static_cast<char>(kKeyMap[i].letter));
  }
  Register("2" + first + Keys("<Enter>") + second + Keys("<Enter>"));
  EXPECT_EQ(state.playerNames[1], expectedFirst);
  EXPECT_EQ(state.playerNames[2], expectedSecond);
}

TEST_F(RegisterPlayersTest, EveryOtherByteTypesNothing) {
  std::string ignored;
  for (int byte = 0; byte < 256; ++byte) {
    if (TypesALetter(static_cast<uint8_t>(byte)) || byte == kBackspace || byte == kEnter ||
        byte == kEsc)
      continue;
    ignored += static_cast<char>(byte);
  }
  platform.keepScreensAtKeyReads = false;
  Register("2" + ignored + Keys("t<Enter>") + ignored + Keys("c<Enter>"));
  EXPECT_EQ(state.playerNames[1], VisualName({128}));
  EXPECT_EQ(state.playerNames[2], VisualName({129}));
}

TEST_F(RegisterPlayersTest, LettersAreStoredAndDrawnRightToLeft) {
  Register(Keys("2tcd<Enter>v<Enter>"));
  EXPECT_EQ(state.playerNames[1], VisualName({128, 129, 130}));
  const Framebuffer& screen = platform.beforeKeyRead[4];  // before player 1's Enter
  EXPECT_TRUE(TextAt(screen, 372, 200, Cp862("א")));
  EXPECT_TRUE(TextAt(screen, 364, 200, Cp862("ב")));
  EXPECT_TRUE(TextAt(screen, 356, 200, Cp862("ג")));
  EXPECT_TRUE(RegionIs(screen, 250, 200, 355, 207, 0));
  EXPECT_TRUE(RegionIs(screen, 380, 200, 387, 207, 0)) << "the cell left of the prompt stays empty";
  EXPECT_TRUE(TextAt(BeforeLastKey(), 372, 220, Cp862("ה")));
}

TEST_F(RegisterPlayersTest, ExtendedKeysCountByTheirSecondByte) {
  Register(Keys("2\0;<Enter>\0;<Enter>"sv));  // F1 is 0, then 59 (;)
  EXPECT_EQ(state.playerNames[1], VisualName({147}));
  EXPECT_EQ(state.playerNames[2], VisualName({147}));
}

TEST_F(RegisterPlayersTest, SpacesTypeBlankCellsAndMakeAName) {
  Register(Keys("2 <Enter>  <Enter>"));
  EXPECT_EQ(state.playerNames[1], HebrewText(" "));
  EXPECT_EQ(state.playerNames[2], HebrewText("  "));
}

TEST_F(RegisterPlayersTest, FifteenLettersAtMostAndBackspaceBlanksTheLastCell) {
  const std::string fifteen = "tcdsvuzjyhfknbx";
  Register("2" + fifteen + Keys("g<Backspace><Enter>t<Enter>"));
  const auto& keyScreens = platform.beforeKeyRead;
  const Framebuffer& afterFifteen = keyScreens[16];  // before the sixteenth letter is read
  const Framebuffer& afterSixteenth = keyScreens[17];
  const Framebuffer& afterBackspace = keyScreens[18];
  EXPECT_TRUE(TextAt(afterFifteen, 260, 200, Cp862("סנמלכיטחזוהדגבא")));
  EXPECT_TRUE(RegionIs(afterSixteenth, 250, 200, 259, 210, 0)) << "a sixteenth letter was drawn";
  EXPECT_TRUE(RegionIs(afterBackspace, 260, 200, 267, 210, 0));
  EXPECT_TRUE(TextAt(afterBackspace, 268, 200, Cp862("נמלכיטחזוהדגבא")));
  EXPECT_EQ(state.playerNames[1], Cp862("נמלכיטחזוהדגבא"));
}

TEST_F(RegisterPlayersTest, BackspaceErasesWhateverFillWasLeftBefore) {
  // Something below the name row shows how far down the erasing reaches.
  platform.SetFillStyle(1, 9);
  platform.Bar(12, 208, 620, 212);
  // Another step may have left a coloured fill; the erased cell is black all the same.
  platform.SetFillStyle(1, 4);
  Register(
      Keys("2tc<Backspace><Backspace><Backspace>d<Enter>"
           "t<Enter>"));
  EXPECT_EQ(state.playerNames[1], VisualName({130}));
  const Framebuffer& afterErasing = platform.beforeKeyRead[6];
  EXPECT_TRUE(RegionIs(afterErasing, 364, 200, 379, 210, 0));
  EXPECT_TRUE(RegionIs(afterErasing, 364, 211, 379, 212, 9));
  EXPECT_TRUE(RegionIs(afterErasing, 356, 208, 363, 210, 9));
}

TEST_F(RegisterPlayersTest, BackspaceAndEnterOnAnEmptyNameDoNothing) {
  Register(
      Keys("2<Backspace><Enter><Backspace><Enter>t<Enter>"
           "c<Enter>"));
  EXPECT_EQ(state.playerNames[1], VisualName({128}));
  const auto& keyScreens = platform.beforeKeyRead;
  for (size_t i = 2; i <= 5; ++i) EXPECT_EQ(keyScreens[i].Pixels(), keyScreens[1].Pixels()) << i;
}

TEST_F(RegisterPlayersTest, EscAtTheCountQuestionSkipsTheNamesAndClearsThePlayfield) {
  platform.SetFillStyle(1, 9);
  platform.Bar(0, 0, 639, 479);
  state.playerNames[1] = HebrewText("old");
  state.currentPlayer = 3;
  Register(Keys("<Esc>"));
  EXPECT_EQ(state.playerCount, 0);
  EXPECT_TRUE(state.abortRequested);
  EXPECT_EQ(state.currentPlayer, 1);
  EXPECT_EQ(state.playerNames[1], HebrewText("old"));
  EXPECT_EQ(platform.ReadKeyCalls(), 1);
  const Framebuffer& screen = platform.Screen();
  EXPECT_TRUE(RegionIs(screen, 12, 12, 620, 460, 0));
  EXPECT_TRUE(RegionIs(screen, 11, 11, 11, 470, 9));
  EXPECT_TRUE(RegionIs(screen, 621, 11, 621, 470, 9));
  EXPECT_TRUE(RegionIs(screen, 11, 461, 621, 461, 9));
}

TEST_F(RegisterPlayersTest, EscDuringANameKeepsItsLettersAndSkipsTheRest) {
  state.playerNames[3] = HebrewText("old");
  Register(Keys("3t<Enter>cd<Esc>"));
  EXPECT_EQ(state.playerCount, 3);
  EXPECT_TRUE(state.abortRequested);
  EXPECT_EQ(state.currentPlayer, 1);
  EXPECT_EQ(state.playerNames[1], VisualName({128}));
  EXPECT_EQ(state.playerNames[2], VisualName({129, 130}));
  EXPECT_EQ(state.playerNames[3], HebrewText("old"));
  EXPECT_TRUE(RegionIs(platform.Screen(), 12, 12, 620, 460, 0));
}

TEST_F(RegisterPlayersTest, NamesOfAnEarlierGameAreReplaced) {
  for (int p = 1; p <= 4; ++p) state.playerNames[p] = HebrewText("earlier");
  Register(Keys("2t<Enter>c<Enter>"));
  EXPECT_EQ(state.playerNames[1], VisualName({128}));
  EXPECT_EQ(state.playerNames[2], VisualName({129}));
  EXPECT_EQ(state.playerNames[3], HebrewText("earlier"));
  EXPECT_EQ(state.currentPlayer, 1);
  EXPECT_TRUE(RegionIs(platform.Screen(), 12, 12, 620, 460, 0));
}

}  // namespace
}  // namespace himur::testing
