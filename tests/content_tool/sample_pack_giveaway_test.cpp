// The shipped pack drawn as the game draws it, many fixed seeds: how often the right answer is
// the only one of its kind on the screen, per subject and level, and a sheet of such draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "game/game.h"
#include "screen/screen_layout.h"
#include "subject_turn_platform.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {

constexpr std::array<unsigned, 6> kSeeds = {1, 7, 31, 2027, 65537, 4000000007u};
constexpr int kDrawsPerSeed = 6000;
// A player who guesses the odd one out wins at most this share of one subject's level.
constexpr double kMostGivenAway = 0.05;
constexpr int kSampledPerGroup = 4;

bool IsHebrew(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 && b <= 0x9A;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLatin(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Has(std::string_view text, bool (*test)(char)) {
  return std::any_of(text.begin(), text.end(), test);
}

// A whole number written in digits alone (a year, a count).
bool IsWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The classes a player tells at a glance: each maps an answer to its group on the screen, or
// to -1 where the class does not judge the four answers.
using Answers = std::array<std::string_view, 4>;
struct GlanceClass {
  const char* name;
  int (*group)(std::string_view answer, const Answers& all);
};

int ScriptOf(std::string_view a, const Answers&) {
  const bool hebrew = Has(a, IsHebrew), latin = Has(a, IsLatin), digits = Has(a, IsDigit);
  if (digits && (hebrew || latin)) return -1;  // "5 ק"מ", "H2O": not judged
  return digits ? 0 : hebrew ? 1 : latin ? 2 : -1;
}
int DigitsOf(std::string_view a, const Answers&) {
  return Has(a, IsDigit) ? 1 : 0;
}
int MultipleOfFourOf(std::string_view a, const Answers& all) {
  const bool years = std::all_of(
      all.begin(), all.end(), [](std::string_view x) { return IsWholeNumber(x) && x.size() == 4; });
  return years ? (std::stoi(std::string(a)) % 4 == 0 ? 1 : 0) : -1;
}
int HyphenOrDigitOf(std::string_view a, const Answers&) {
  return Has(a, [](char c) { return c == '-' || IsDigit(c); }) ? 1 : 0;
}

constexpr GlanceClass kClasses[] = {
    {"script", ScriptOf},
    {"digits", DigitsOf},
    {"multiple of 4 among years", MultipleOfFourOf},
    {"hyphen or digit", HyphenOrDigitOf},
};

// The class by which `right` (an index into `all`) stands alone, or nullptr.
const char* GivenAwayBy(const Answers& all, size_t right) {
  for (const GlanceClass& c : kClasses) {
    const int own = c.group(all[right], all);
    if (own < 0) continue;
    bool alone = true, judged = true;
    for (size_t i = 0; i < all.size(); ++i) {
      if (i == right) continue;
      const int other = c.group(all[i], all);
      judged = judged && other >= 0;
      alone = alone && other != own;
    }
    if (judged && alone) return c.name;
  }
  // Longer than every other answer by half, or every other longer than it by half.
  size_t longest = 0, shortest = SIZE_MAX;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i == right) continue;
    longest = std::max(longest, all[i].size());
    shortest = std::min(shortest, all[i].size());
  }
  const size_t length = all[right].size();
  if (2 * length >= 3 * longest) return "longer by half";
  if (3 * length <= 2 * shortest) return "shorter by half";
  return nullptr;
}

// The classes themselves: screens a player solves without knowing the answer, and two that
// give nothing away.
TEST(SamplePackGiveawayTest, TheGlanceClassesFindTheOddAnswerOut) {
  const std::pair<Answers, const char*> screens[] = {
      {{"1988", "1950", "1967", "1973"}, "multiple of 4 among years"},
      {{"Hubble", "\x80\x81", "\x82\x83", "\x84\x85"}, "script"},
      {{"\x80-\x81\x82", "\x80\x81\x82", "\x83\x84\x85", "\x86\x87\x88"}, "hyphen or digit"},
      {{"\x80\x81\x82\x83\x84\x85", "\x80\x81\x82", "\x83\x84\x85", "\x86\x87\x88\x89"},
       "longer by half"},
      {{"\x80\x81", "\x80\x81\x82", "\x83\x84\x85", "\x86\x87\x88\x89"}, "shorter by half"},
  };
  for (const auto& [answers, by] : screens) {
    const char* found = GivenAwayBy(answers, 0);
    ASSERT_NE(found, nullptr) << by;
    EXPECT_EQ(std::string(found), by);
  }
  EXPECT_EQ(GivenAwayBy({"1988", "1952", "1967", "1973"}, 0), nullptr);
  EXPECT_EQ(GivenAwayBy({"\x80\x81\x82", "\x83\x84\x85\x86", "\x87\x88", "\x89\x8A\x8B"}, 0),
            nullptr);
}

TEST(SamplePackGiveawayTest, TheRightAnswerIsRarelyTheOddOneOut) {
  struct Tally {
    int draws = 0, givenAway = 0, sampled = 0;
  };
  std::map<std::pair<std::string, int>, Tally> tallies;
  std::ofstream sheet(HIMUR_GIVEAWAY_SHEET, std::ios::trunc);
  sheet << "Draws of the sample pack in which the right answer is the odd one out, by the class\n"
           "named; the four rows as the screen shows them, the right one marked.\n";
  for (unsigned seed : kSeeds) {
    SubjectTurnPlatform platform(seed);
    Game game(platform, HIMUR_PACK_DIR);
    game.state.currentPlayer = 1;
    game.state.playerCount = 2;
    for (int i = 0; i < kDrawsPerSeed; ++i) {
      game.ChooseSubjectAndQuestion();
      const GameState& s = game.state;
      const std::string title = ToReadingUtf8(platform.TakeTitle());
      const Answers all = {s.answers[1].view(), s.answers[2].view(), s.answers[3].view(),
                           s.answers[4].view()};
      Tally& tally = tallies[{title, s.questionLevel}];
      ++tally.draws;
      const char* by = GivenAwayBy(all, static_cast<size_t>(s.correctSlot - 1));
      if (!by) continue;
      ++tally.givenAway;
      if (tally.sampled++ >= kSampledPerGroup) continue;
      sheet << "\n"
            << title << " (level " << s.questionLevel << ", " << by
            << "): " << ToReadingUtf8(s.questionText.str()) << "\n";
      for (int j = 1; j <= 4; ++j) {
        sheet << "  " << j << ". " << ToReadingUtf8(s.answers[j].str())
              << (j == s.correctSlot ? "   <- right" : "") << "\n";
      }
    }
  }
  sheet << "\nShare of draws given away, per subject and level:\n";
  for (const auto& [key, tally] : tallies) {
    const double share = static_cast<double>(tally.givenAway) / tally.draws;
    sheet << "  " << key.first << ", level " << key.second << ": " << tally.givenAway << " of "
          << tally.draws << "\n";
    EXPECT_LE(share, kMostGivenAway)
        << key.first << ", level " << key.second << ": " << tally.givenAway << " of " << tally.draws
        << " draws give the right answer away (see " << HIMUR_GIVEAWAY_SHEET << ")";
  }
}

}  // namespace
}  // namespace himur::content::testing
