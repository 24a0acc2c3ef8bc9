// The shipped pack through the game's own selection: many draws of every subject, each with
// four different, non-empty answers; a sheet of sampled draws is written for a person to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "game/game.h"
#include "platform/silent_platform.h"
#include "screen/screen_layout.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {

constexpr int kDraws = 6000;
constexpr int kLeastDrawsPerSubject = 120;
constexpr int kSampledPerSubject = 6;

// Chooses subjects in turn and keeps the title the question screen shows.
class DrawPlatform : public SilentPlatform {
 public:
  uint8_t ReadKey() override { return static_cast<uint8_t>('1' + (choice_++ % 4)); }
  uint16_t RandomBelow(uint16_t n) override {
    return n == 0 ? 0 : static_cast<uint16_t>(random_() % n);
  }
  void OutTextXY(int16_t x, int16_t y, std::string_view text) override {
    if (y == kTitleTop) title_[x] += std::string(text);
  }
  // The title drawn since the last call, left to right.
  std::string TakeTitle() {
    std::string title;
    for (const auto& [x, bytes] : title_) title += bytes;
    title_.clear();
    return title;
  }

 private:
  std::mt19937 random_{20261222};
  unsigned choice_ = 0;
  std::map<int16_t, std::string> title_;
};

TEST(SamplePackDrawsTest, EveryDrawOffersFourDifferentAnswers) {
  DrawPlatform platform;
  Game game(platform, HIMUR_PACK_DIR);
  game.state.currentPlayer = 1;
  game.state.playerCount = 2;
  std::map<std::string, int> drawsOf;
  std::ofstream sheet(HIMUR_DRAWS_SHEET, std::ios::trunc);
  sheet << "Sampled draws of the sample pack: the question, its four answers as the screen\n"
           "rows 1..4 show them, and which row is right.\n";
  for (int i = 0; i < kDraws; ++i) {
    game.ChooseSubjectAndQuestion();
    const std::string title = ToReadingUtf8(platform.TakeTitle());
    const GameState& s = game.state;
    SCOPED_TRACE(title + ": " + ToReadingUtf8(s.questionText.str()));
    for (int j = 1; j <= 4; ++j) {
      ASSERT_FALSE(s.answers[j].empty()) << "row " << j;
      for (int k = 1; k < j; ++k)
        ASSERT_NE(s.answers[j], s.answers[k]) << "rows " << k << ", " << j;
    }
    ASSERT_GE(s.questionLevel, 1);
    ASSERT_LE(s.questionLevel, 3);
    if (drawsOf[title]++ < kSampledPerSubject) {
      sheet << "\n"
            << title << " (level " << s.questionLevel
            << "): " << ToReadingUtf8(s.questionText.str()) << "\n";
      for (int j = 1; j <= 4; ++j) {
        sheet << "  " << j << ". " << ToReadingUtf8(s.answers[j].str())
              << (j == s.correctSlot ? "   <- right" : "") << "\n";
      }
    }
  }
  EXPECT_GE(drawsOf.size(), 16u);
  for (const auto& [title, draws] : drawsOf) {
    EXPECT_GE(draws, kLeastDrawsPerSubject) << title;
  }
}

}  // namespace
}  // namespace himur::content::testing
