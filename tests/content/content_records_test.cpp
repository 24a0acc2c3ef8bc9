// Record picks from memory against rereading line by line, the message-file cases, records
// after the counted ones, and the queries with which draw loops detect hopeless content.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/content_files.h"
#include "game_fixture.h"
#include "platform/program_stop.h"

namespace himur::testing {
namespace {

// What reading records 1..r gave: the values of record r and what follows it, or the stop.
struct Outcome {
  std::vector<std::string> texts;
  std::vector<int> numbers;
  std::string nextText;
  int32_t lineAfter = 0;
  std::optional<ProgramStop> stop;
};

bool SameOutcome(const Outcome& a, const Outcome& b) {
  if (a.stop.has_value() != b.stop.has_value()) return false;
  if (a.stop) {
    return a.stop->status == b.stop->status && a.stop->standardOutput == b.stop->standardOutput &&
           a.stop->standardError == b.stop->standardError;
  }
  return a.texts == b.texts && a.numbers == b.numbers && a.nextText == b.nextText &&
         a.lineAfter == b.lineAfter;
}

class ContentRecordsTest : public GameTest {
 protected:
  ContentFiles& files() { return game->content; }

  // Opens the file and treats line 1 as a number line or a skipped line.
  bool Start(bool countByNumber) {
    files().OpenContentFile("r.dat");
    if (!countByNumber) {
      files().SkipLine();
      return true;
    }
    try {
      files().ReadNumberLine();
    } catch (const ProgramStop&) {
      return false;
    }
    return true;
  }

  template <typename Read>
  Outcome Run(const RecordLayout& layout, Read read) {
    Outcome outcome;
    try {
      read(outcome);
      outcome.lineAfter = files().CurrentLineNumber();
      outcome.nextText = files().ReadTextLine().str();
    } catch (const ProgramStop& stop) {
      outcome.stop = stop;
    }
    (void)layout;
    return outcome;
  }

  // Records 1..r line by line, as rereading the file does.
  Outcome ByLines(const RecordLayout& layout, int r) {
    return Run(layout, [&](Outcome& o) {
      for (int k = 1; k <= r; ++k) {
        o.texts.clear();
        o.numbers.clear();
        for (size_t i = 0; i < layout.size; ++i) {
          if (layout.lines[i] == LineRead::kNumber) o.numbers.push_back(files().ReadNumberLine());
          if (layout.lines[i] == LineRead::kText) o.texts.push_back(files().ReadTextLine().str());
          if (layout.lines[i] == LineRead::kSkip) files().SkipLine();
        }
      }
    });
  }

  // The same from the table held in memory.
  Outcome FromMemory(const RecordLayout& layout, int r) {
    return Run(layout, [&](Outcome& o) {
      const RecordView view = files().ReadRecords(layout, r);
      for (size_t i = 0; i < layout.size; ++i) {
        if (layout.lines[i] == LineRead::kNumber) o.numbers.push_back(view.lines[i].number);
        if (layout.lines[i] == LineRead::kText) o.texts.emplace_back(view.lines[i].text);
      }
    });
  }
};

// Random files of awkward lines: blank ones, numbers with words, bad numbers, long lines,
// LF alone, CR alone, a Ctrl-Z now and then.
std::string RandomFile(std::mt19937& random) {
  static const char* const kLines[] = {"",   " ",     "12", " 7 words", "x",  "3",    "12x",
                                       "$A", "40000", "-3", "a\nb",     "\t", "same", "  2  "};
  static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\r", "\n\r"};
  std::string bytes;
  const int lines = std::uniform_int_distribution<int>(0, 24)(random);
  for (int i = 0; i < lines; ++i) {
    const int pick = std::uniform_int_distribution<int>(0, 15)(random);
    bytes += pick < 14 ? std::string(kLines[pick]) : std::string(260 + pick, 'w');
    bytes += kEnds[std::uniform_int_distribution<int>(0, 4)(random)];
  }
  if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
    bytes.insert(bytes.size() / 2, 1, '\x1a');
  return bytes;
}

TEST_F(ContentRecordsTest, PicksFromMemoryEqualRereading) {
  std::mt19937 random(20261222);
  const RecordLayout layouts[] = {kSubjectRecord, kQuestionRecord, kAnswerRecord, kMessageRecord};
  for (int file = 0; file < 300; ++file) {
    const std::string bytes = RandomFile(random);
    WriteContentFile("r.dat", bytes);
    for (const bool countByNumber : {true, false}) {
      for (const RecordLayout& layout : layouts) {
        for (int r = 1; r <= 12; ++r) {
          SCOPED_TRACE(::testing::Message() << "file " << file << " count by number "
                                            << countByNumber << " record " << r);
          if (!Start(countByNumber)) continue;
          const Outcome byLines = ByLines(layout, r);
          if (!Start(countByNumber)) continue;
          const Outcome fromMemory = FromMemory(layout, r);
          ASSERT_TRUE(SameOutcome(byLines, fromMemory));
        }
        files().CloseContentFile();
      }
    }
  }
}

TEST_F(ContentRecordsTest, PickRecordDrawsOnceAndReadsThatRecord) {
  WriteContentFile("r.dat", "3\r\nfirst\r\nsecond\r\nthird\r\n");
  platform.PushDraws({1, 2});
  files().OpenContentFile("r.dat");
  const int16_t count = files().ReadNumberLine();
  EXPECT_EQ(files().PickRecord(kMessageRecord, count).lines[0].text, "second");
  files().OpenContentFile("r.dat");
  files().SkipLine();
  EXPECT_EQ(files().PickRecord(kMessageRecord, count).lines[0].text, "third");
  ASSERT_EQ(platform.Draws().size(), 2u);
  EXPECT_EQ(platform.Draws()[0].n, 3);
}

TEST_F(ContentRecordsTest, MessageFileOutsideItsLimitsStillWorks) {
  WriteContentFile("r.dat", "0\r\nonly\r\nnot counted\r\n");
  platform.PushDraws({0});
  files().OpenContentFile("r.dat");
  EXPECT_EQ(files().PickRecord(kMessageRecord, files().ReadNumberLine()).lines[0].text, "only");

  WriteContentFile("r.dat", "5\r\none\r\ntwo");
  files().CloseContentFile();
  platform.PushDraws({1, 4});
  files().OpenContentFile("r.dat");
  const int16_t count = files().ReadNumberLine();
  EXPECT_EQ(files().PickRecord(kMessageRecord, count).lines[0].text, "two");
  files().OpenContentFile("r.dat");
  files().ReadNumberLine();
  const RecordView beyond = files().PickRecord(kMessageRecord, count);
  EXPECT_EQ(beyond.lines[0].text, "");
  EXPECT_FALSE(beyond.lines[0].present);
  EXPECT_TRUE(files().ReadRecords(kMessageRecord, 0).lines[0].text.empty());
  files().OpenContentFile("r.dat");
  files().ReadNumberLine();
  EXPECT_TRUE(files().ReadRecords(kMessageRecord, 2).lines[0].present);
  // Past the end, still in the last line, which has no line end.
  EXPECT_EQ(files().ReadRecords(kMessageRecord, 1).lines[0].lineNumber, 3);
}

TEST_F(ContentRecordsTest, RecordsAfterTheCountedOnesAreNeverRead) {
  WriteContentFile("r.dat", "2\r\n1\r\nq1\r\na1\r\n2\r\nq2\r\na2\r\nbad\r\nq3\r\na3\r\n");
  files().OpenContentFile("r.dat");
  const int16_t count = files().ReadNumberLine();
  EXPECT_EQ(files().FailingRecord(kQuestionRecord, count), 0);
  EXPECT_FALSE(files().DrawCanEnd(kQuestionRecord, count,
                                  [](const RecordView& v) { return v.lines[0].number == 3; }));
  EXPECT_EQ(files().ReadRecords(kQuestionRecord, 2).lines[2].text, "a2");
}

TEST_F(ContentRecordsTest, BadLevelStopsOnlyAPickThatReachesIt) {
  WriteContentFile("q.dat", "5\r\n1\r\nq1\r\na1\r\n2\r\nq2\r\na2\r\n3z\r\nq3\r\na3\r\n");
  files().OpenContentFile("q.dat");
  const int16_t count = files().ReadNumberLine();
  EXPECT_EQ(files().FailingRecord(kQuestionRecord, count), 3);
  EXPECT_EQ(files().FailingRecord(kQuestionRecord, 2), 0);
  // No record of level 3 can be accepted, but a draw of 3..5 ends the program: no hang.
  EXPECT_TRUE(files().DrawCanEnd(kQuestionRecord, count,
                                 [](const RecordView& v) { return v.lines[0].number == 3; }));
  EXPECT_EQ(files().ReadRecords(kQuestionRecord, 2).lines[1].text, "q2");
  files().OpenContentFile("q.dat");
  files().ReadNumberLine();
  try {
    files().ReadRecords(kQuestionRecord, 4);
    ADD_FAILURE() << "record 3 was passed";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 106);
    EXPECT_EQ(stop.standardOutput, "Runtime error 106 at 0001:0030.\r\n");
    EXPECT_EQ(stop.standardError, "q.dat, line 8: \"3z\" is not a number\n");
  }
}

TEST_F(ContentRecordsTest, FindRecordLooksAtThePickRange) {
  WriteContentFile("s.dat", "3\r\nf1\r\nA\r\nf2\r\nB\r\nf3\r\nC\r\nf4\r\nD\r\n");
  files().OpenContentFile("s.dat");
  files().SkipLine();
  const auto titleIs = [](std::string_view t) {
    return [t](const RecordView& v) { return v.lines[1].text == t; };
  };
  EXPECT_EQ(files().FindRecord(kSubjectRecord, 3, titleIs("C")), 3);
  EXPECT_EQ(files().FindRecord(kSubjectRecord, 3, titleIs("D")), 0);  // beyond the count
  EXPECT_EQ(files().FindRecord(kSubjectRecord, 0, titleIs("A")), 1);  // count 0 picks 1
  EXPECT_EQ(files().FindRecord(kSubjectRecord, 0, titleIs("B")), 0);
  EXPECT_TRUE(files().DrawCanEnd(kSubjectRecord, -1, titleIs("none")));  // the pick stops
  // The queries neither move the position nor draw.
  EXPECT_EQ(files().ReadTextLine().str(), "f1");
  EXPECT_TRUE(platform.Draws().empty());
}

TEST_F(ContentRecordsTest, LineOneReadAsANumberOrSkippedGivesDifferentRecords) {
  // The number line crosses the blank first line; SkipLine passes it alone.
  WriteContentFile("r.dat", "\r\n2\r\nfirst\r\nsecond\r\n");
  files().OpenContentFile("r.dat");
  const int16_t count = files().ReadNumberLine();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(files().ReadRecords(kMessageRecord, 1).lines[0].text, "first");
  files().OpenContentFile("r.dat");
  files().SkipLine();
  EXPECT_EQ(files().ReadRecords(kMessageRecord, 1).lines[0].text, "2");
  const RecordView next = files().ReadRecords(kMessageRecord, 1);
  EXPECT_EQ(next.lines[0].text, "first");
  EXPECT_EQ(next.lines[0].lineNumber, 3);
}

}  // namespace
}  // namespace himur::testing
