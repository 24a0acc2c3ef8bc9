// The selection against the steps written out line by line, rereading the files for every
// draw: on awkward content (blank lines, repeated titles and answers, levels outside 1..3,
// empty file names, counts beyond the records present, fewer than four titles, which offer
// fewer rows) both must make the same draws and leave the same question, and the selection
// may stop only where the steps could not go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "game_fixture.h"
#include "line_reader.h"
#include "platform/program_stop.h"

namespace himur::testing {
namespace {

struct Selection {
  Slots<int16_t> odds;
  int16_t level = 0;
  HebrewText question;
  Slots<HebrewText> answers;
  int16_t correctSlot = 0;
  bool namelessChoice = false;  // the chosen subject names no question file
  bool endless = false;         // a draw loop was still going when the budget ran out
};

// The selection's draws and reading, one line operation at a time; gives up as endless once
// more than `drawBudget` draws have been made.
Selection SelectByRereading(LineReader& files, ScriptedPlatform& platform, int chosen,
                            size_t drawBudget) {
  Selection s;
  const auto overBudget = [&] { return platform.Draws().size() > drawBudget; };
  HebrewText names[4];
  HebrewText titles[4];
  const auto readSubjects = [&](int16_t r, int k) {
    for (int i = 1; i <= r; ++i) {
      names[k] = files.ReadTextLine();
      titles[k] = files.ReadTextLine();
    }
  };
  // Whether a record of the later draws has a title that none of rows 1..k has: without
  // one, the offer ends at k rows.
  const auto newTitleLeft = [&](int16_t count, int k) {
    files.OpenContentFile("subject.dat");
    files.SkipLine();
    bool left = false;
    for (int i = 1; i <= std::max<int>(count, 1); ++i) {
      files.ReadTextLine();
      const HebrewText title = files.ReadTextLine();
      bool repeated = false;
      for (int j = 0; j < k; ++j) repeated = repeated || titles[j] == title;
      left = left || !repeated;
    }
    return left;
  };
  files.OpenContentFile("subject.dat");
  const int16_t n = files.ReadNumberLine();
  readSubjects(files.PickRecordNumber(n), 0);
  int rows = 4;
  for (int k = 1; k < 4; ++k) {
    if (!newTitleLeft(n, k)) {
      rows = k;
      break;
    }
    bool repeated = true;
    while (repeated) {
      if (overBudget()) {
        s.endless = true;
        return s;
      }
      files.OpenContentFile("subject.dat");
      files.SkipLine();
      readSubjects(files.PickRecordNumber(n), k);
      repeated = false;
      for (int i = 0; i < k; ++i) repeated = repeated || titles[i] == titles[k];
    }
  }
  files.CloseContentFile();

  for (int k = 1; k <= rows; ++k) s.odds[k] = static_cast<int16_t>(platform.RandomBelow(3) + 1);
  // A key beyond the rows offered is passed over: the next key, 1, chooses.
  if (chosen > rows) chosen = 1;
  const std::string file(names[chosen - 1].view());
  if (file.empty()) {
    s.namelessChoice = true;
    return s;
  }
  int16_t m = 0;
  do {
    if (overBudget()) {
      s.endless = true;
      return s;
    }
    files.OpenContentFile(file);
    m = files.ReadNumberLine();
    const int16_t r = files.PickRecordNumber(m);
    for (int i = 1; i <= r; ++i) {
      s.level = files.ReadNumberLine();
      s.question = files.ReadTextLine();
      s.answers[1] = files.ReadTextLine();
    }
  } while (s.level != s.odds[chosen]);
  for (int j = 2; j <= 4; ++j) {
    bool repeated = true;
    while (repeated) {
      if (overBudget()) {
        s.endless = true;
        return s;
      }
      files.OpenContentFile(file);
      files.SkipLine();
      const int16_t r = files.PickRecordNumber(m);
      for (int i = 1; i <= r; ++i) {
        files.SkipLine();
        files.SkipLine();
        s.answers[j] = files.ReadTextLine();
      }
      repeated = false;
      for (int i = 1; i < j; ++i) repeated = repeated || s.answers[i] == s.answers[j];
    }
  }
  s.correctSlot = static_cast<int16_t>(platform.RandomBelow(4) + 1);
  if (s.correctSlot > 1) std::swap(s.answers[1], s.answers[s.correctSlot]);
  files.CloseContentFile();
  return s;
}

std::string Pick(std::mt19937& random, const std::vector<std::string>& choices) {
  return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)];
}

// True about once in `n` times.
bool OneIn(std::mt19937& random, int n) {
  return std::uniform_int_distribution<int>(1, n)(random) == 1;
}

std::string AwkwardSubjects(std::mt19937& random) {
  const int count = std::uniform_int_distribution<int>(4, 9)(random);
  const bool beyondTheEnd = OneIn(random, 6);  // a counted record past the end of the file
  std::string bytes = std::to_string(count + (beyondTheEnd ? 1 : 0)) + " subjects\r\n";
  for (int i = 0; i < count; ++i) {
    bytes += (OneIn(random, 15) ? "" : Pick(random, {"q.dat", "questions/q.dat"})) + "\r\n";
    bytes += Pick(random, {"A", "A ", "B", "C", "D", "E"}) + "\r\n";
  }
  return beyondTheEnd ? bytes : bytes + "anything after the records\r\n";
}

std::string AwkwardQuestions(std::mt19937& random) {
  const int count = std::uniform_int_distribution<int>(6, 20)(random);
  std::string bytes = std::to_string(count + (OneIn(random, 6) ? 1 : 0)) + "\r\n";
  for (int i = 0; i < count; ++i) {
    if (std::uniform_int_distribution<int>(0, 5)(random) == 0) bytes += "\r\n";  // a blank line
    bytes += Pick(random, {"1", "2", "3", " 3 hard", "0", "7", "$2"}) + "\r\n";
    bytes += "question " + std::to_string(i) + "\r\n";
    bytes += Pick(random, {"x", "y", "z", "w", "v", "x ", "u"}) + "\r\n";
  }
  return bytes;
}

class ChooseSubjectReferenceTest : public GameTest {};

TEST_F(ChooseSubjectReferenceTest, SameDrawsAndQuestionAsRereadingEveryDraw) {
  std::mt19937 random(7);
  int compared = 0;
  int stopped = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    const std::string questions = AwkwardQuestions(random);
    WriteContentFile("subject.dat", AwkwardSubjects(random));
    WriteContentFile("q.dat", questions);
    WriteContentFile("questions/q.dat", questions);
    const int chosen = std::uniform_int_distribution<int>(1, 4)(random);
    const uint32_t seed = random();

    ScriptedPlatform fast;
    fast.SeedFallbackRandom(seed);
    fast.InitGraph();
    fast.PushKey(static_cast<uint8_t>('0' + chosen));
    fast.PushKey('1');  // for an offer of fewer rows than the key chosen
    Game game(fast, folder);
    game.state.currentPlayer = 1;
    std::optional<ProgramStop> stop;
    try {
      game.ChooseSubjectAndQuestion();
    } catch (const ProgramStop& caught) {
      stop = caught;
    }

    ScriptedPlatform slow;
    slow.SeedFallbackRandom(seed);
    LineReader files(slow, folder);
    const Selection s = SelectByRereading(files, slow, chosen, fast.Draws().size() + 5000);
    // Where the selection stops, the steps either could never go on or were about to open
    // a file without a name; the draws made until then are the same.
    ASSERT_EQ(stop.has_value(), s.endless || s.namelessChoice);
    ASSERT_LE(fast.Draws().size(), slow.Draws().size());
    if (!s.endless) {
      ASSERT_EQ(fast.Draws().size(), slow.Draws().size());
    }
    for (size_t i = 0; i < fast.Draws().size(); ++i) {
      ASSERT_EQ(fast.Draws()[i].n, slow.Draws()[i].n) << i;
      ASSERT_EQ(fast.Draws()[i].result, slow.Draws()[i].result) << i;
    }
    if (stop) {
      EXPECT_EQ(stop->status, kContentLimitCode) << stop->standardError;
      ++stopped;
      continue;
    }
    EXPECT_EQ(game.state.subjectOdds, s.odds);
    EXPECT_EQ(game.state.questionLevel, s.level);
    EXPECT_EQ(game.state.questionText, s.question);
    EXPECT_EQ(game.state.answers, s.answers);
    EXPECT_EQ(game.state.correctSlot, s.correctSlot);
    ++compared;
  }
  EXPECT_GT(compared, 50);
  EXPECT_GT(stopped, 5);
}

}  // namespace
}  // namespace himur::testing
