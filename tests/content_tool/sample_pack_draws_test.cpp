// The shipped pack through the game's own selection: many draws of every subject, each with
// four different, non-empty answers; a sheet of sampled draws is written for a person to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "game/game.h"
#include "subject_turn_platform.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {

// With 16 subjects an even share is 6000 / 16 = 375 draws each, so a least count of 120 leaves
// room for chance.
constexpr int kDraws = 6000;
constexpr int kLeastDrawsPerSubject = 120;
constexpr int kSampledPerSubject = 6;

// One game makes all the draws, so its state carries over from each draw to the next.
TEST(SamplePackDrawsTest, EveryDrawOffersFourDifferentAnswers) {
  SubjectTurnPlatform platform(20261222);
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
    // Answers are numbered from 1. Each is compared only with those before it, which covers all
    // six pairs once.
    for (int j = 1; j <= 4; ++j) {
      ASSERT_FALSE(s.answers[j].empty()) << "row " << j;
      for (int k = 1; k < j; ++k)
        ASSERT_NE(s.answers[j], s.answers[k]) << "rows " << k << ", " << j;
    }
    ASSERT_GE(s.questionLevel, 1);
    ASSERT_LE(s.questionLevel, 3);
    // The count rises on every draw, sampled or not: the first six see 0 to 5 and are written, the
    // seventh sees 6 and is only counted.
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
  // A subject never drawn has no entry in the map, so the loop below cannot notice it; the number
  // of entries does.
  EXPECT_GE(drawsOf.size(), 16u);
  for (const auto& [title, draws] : drawsOf) {
    EXPECT_GE(draws, kLeastDrawsPerSubject) << title;
  }
}

}  // namespace
}  // namespace himur::content::testing
