// The line operations on small byte fixtures: line ends, text limits, number tokens, Ctrl-Z,
// reading past the end, and the exact report of every failure they can meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_files.h"
#include "game_fixture.h"
#include "platform/program_stop.h"

namespace himur::testing {
namespace {

// One line operation and what it must give: 'N' a number, 'T' a text, 'S' a skipped line.
struct Op {
  char kind;
  std::string text;
  int16_t number = 0;
};

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<Op> ops;
};

Op Text(std::string text) {
  return {'T', std::move(text)};
}
Op Number(int16_t n) {
  return {'N', {}, n};
}
Op Skip() {
  return {'S', {}};
}

class ContentLinesTest : public GameTest {
 protected:
  ContentFiles& files() { return game->content; }

  // Runs `body` and returns the stop it ends with; fails when it ends normally.
  template <typename Body>
  ProgramStop StopOf(Body body) {
    try {
      body();
    } catch (const ProgramStop& stop) {
      return stop;
    }
    ADD_FAILURE() << "the program was not stopped";
    return {};
  }
};

TEST_F(ContentLinesTest, LinesReadByTheByteRules) {
  const LinesCase cases[] = {
      {"300-byte line gives its first 255 bytes",
       std::string(300, 'a') + "\r\nnext\r\n",
       {Text(std::string(255, 'a')), Text("next")}},
      {"number with words after it", " 12 and words\r\nq\r\n", {Number(12), Text("q")}},
      {"tab before the number, tab after", "\t-7\tx\r\ny", {Number(-7), Text("y")}},
      {"CR alone ends a line", "ab\rcd\r", {Text("ab"), Text("cd"), Text("")}},
      {"LF alone is an ordinary byte", "ab\ncd\r\nef", {Text("ab\ncd"), Text("ef")}},
      {"LF after CR LF belongs to the next line", "a\r\n\nb", {Text("a"), Text("\nb")}},
      {"last line without a line end", "5\r\nlast", {Number(5), Text("last"), Text(""), Number(0)}},
      {"Ctrl-Z in mid-line ends the content",
       "ab\x1a"
       "cd\r\n7\r\nmore\r\n",
       {Text("ab"), Number(0), Text(""), Skip(), Text("")}},
      {"blank lines before a number are passed", "\r\n\r\n  \r\n42\r\nx", {Number(42), Text("x")}},
      {"SkipLine passes one blank line only", "\r\n5\r\nx", {Skip(), Text("5"), Text("x")}},
      {"hexadecimal and signs",
       "$1F\r\n-$10\r\n+7\r\n$7fff\r\n",
       {Number(31), Number(-16), Number(7), Number(32767)}},
      {"the ends of the 16-bit range", "32767\r\n-32768\r\n", {Number(32767), Number(-32768)}},
      {"a token is at most 32 bytes",
       "+0000000000000000000000000000005x\r\nn",
       {Number(5), Text("n")}},
      {"leading and trailing spaces belong to a text", " a b \r\n", {Text(" a b ")}},
      {"empty file reads as empty texts and 0", "", {Number(0), Text(""), Skip(), Number(0)}},
      {"a number line with only blanks crosses to the next", " \t\r\n 3\r\n", {Number(3)}},
      {"CP862 bytes pass untranslated", "\x80\x9a\xff\r\n", {Text("\x80\x9a\xff")}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteContentFile("lines.dat", c.bytes);
    files().OpenContentFile("lines.dat");
    for (const Op& op : c.ops) {
      if (op.kind == 'N') {
        EXPECT_EQ(files().ReadNumberLine(), op.number);
      } else if (op.kind == 'T') {
        EXPECT_EQ(files().ReadTextLine().str(), op.text);
      } else {
        files().SkipLine();
      }
    }
    files().CloseContentFile();
  }
}

struct StopCase {
  const char* name;
  std::string bytes;
  int numbersBeforeFailure;
  int code;
  std::string standardOutput;
  std::string standardError;
};

TEST_F(ContentLinesTest, BadNumberLinesStopWithTheirReport) {
  const StopCase cases[] = {
      {"12x is not a number", "12x\r\n", 0, 106, "Runtime error 106 at 0001:0030.\r\n",
       "bad.dat, line 1: \"12x\" is not a number\n"},
      {"count above 32767", "40000\r\n", 0, 201, "Runtime error 201 at 0001:0030.\r\n",
       "bad.dat, line 1: 40000 is outside -32768..32767\n"},
      {"below -32768", "-32769", 0, 201, "Runtime error 201 at 0001:0030.\r\n",
       "bad.dat, line 1: -32769 is outside -32768..32767\n"},
      {"beyond 32 bits", "2147483648", 0, 106, "Runtime error 106 at 0001:0030.\r\n",
       "bad.dat, line 1: \"2147483648\" is not a number\n"},
      {"32-bit value out of range", "-2147483648", 0, 201, "Runtime error 201 at 0001:0030.\r\n",
       "bad.dat, line 1: -2147483648 is outside -32768..32767\n"},
      {"sign alone", "-", 0, 106, "Runtime error 106 at 0001:0030.\r\n",
       "bad.dat, line 1: \"-\" is not a number\n"},
      {"dollar alone", "$ 5", 0, 106, "Runtime error 106 at 0001:0030.\r\n",
       "bad.dat, line 1: \"$\" is not a number\n"},
      {"not a hex digit", "$1G", 0, 106, "Runtime error 106 at 0001:0030.\r\n",
       "bad.dat, line 1: \"$1G\" is not a number\n"},
      {"the line named is the token's, after blank lines", "3\r\n\r\n\r\n4y\r\n", 1, 106,
       "Runtime error 106 at 0001:0030.\r\n", "bad.dat, line 4: \"4y\" is not a number\n"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteContentFile("bad.dat", c.bytes);
    const ProgramStop stop = StopOf([&] {
      files().OpenContentFile("bad.dat");
      for (int i = 0; i < c.numbersBeforeFailure; ++i) files().ReadNumberLine();
      files().ReadNumberLine();
    });
    EXPECT_EQ(stop.status, c.code);
    EXPECT_EQ(stop.standardOutput, c.standardOutput);
    EXPECT_EQ(stop.standardError, c.standardError);
    files().CloseContentFile();
  }
}

TEST_F(ContentLinesTest, PickRecordNumberDrawsOneMoreThanRandomBelow) {
  platform.PushDraws({0, 4, 0});
  EXPECT_EQ(files().PickRecordNumber(1), 1);
  EXPECT_EQ(files().PickRecordNumber(5), 5);
  EXPECT_EQ(files().PickRecordNumber(0), 1);  // RandomBelow(0) is 0
  ASSERT_EQ(platform.Draws().size(), 3u);
  EXPECT_EQ(platform.Draws()[1].n, 5);
  EXPECT_EQ(platform.Draws()[2].n, 0);
}

TEST_F(ContentLinesTest, NegativeCountStopsAtThePick) {
  WriteContentFile("true.dat", "-1\r\nyes\r\n");
  files().OpenContentFile("true.dat");
  const int16_t count = files().ReadNumberLine();
  EXPECT_EQ(count, -1);
  const ProgramStop stop = StopOf([&] { files().PickRecordNumber(count); });
  EXPECT_EQ(stop.status, 201);
  EXPECT_EQ(stop.standardOutput, "Runtime error 201 at 0001:0040.\r\n");
  EXPECT_EQ(stop.standardError, "true.dat, line 1: the count -1 is negative, no record to pick\n");
  EXPECT_TRUE(platform.Draws().empty());
}

TEST_F(ContentLinesTest, DirectStopReportsTheCodeWithThreeDigits) {
  const ProgramStop stop = StopOf([&] { files().StopWithRuntimeError(7); });
  EXPECT_EQ(stop.status, 7);
  EXPECT_EQ(stop.standardOutput, "Runtime error 007 at 0001:0000.\r\n");
  const ProgramStop outOfRange = StopOf([&] { files().StopWithRuntimeError(256); });
  EXPECT_EQ(outOfRange.status, 255);  // never an exit status of 0
  EXPECT_EQ(outOfRange.standardOutput, "Runtime error 255 at 0001:0000.\r\n");
}

TEST_F(ContentLinesTest, ReopeningStartsOverAndCloseForgets) {
  WriteContentFile("m.dat", "2\r\none\r\ntwo\r\n");
  files().OpenContentFile("m.dat");
  EXPECT_EQ(files().ReadNumberLine(), 2);
  EXPECT_EQ(files().ReadTextLine().str(), "one");
  files().OpenContentFile("m.dat");
  EXPECT_EQ(files().ReadNumberLine(), 2);
  files().CloseContentFile();
  EXPECT_EQ(files().OpenFileName(), "");
  EXPECT_EQ(files().ReadTextLine().str(), "");  // nothing open reads as past the end
  WriteContentFile("m.dat", "9\r\n");
  files().OpenContentFile("m.dat");
  EXPECT_EQ(files().ReadNumberLine(), 9);
}

TEST_F(ContentLinesTest, AnotherFileClosesTheOpenOne) {
  WriteContentFile("a.dat", "1\r\n");
  WriteContentFile("b.dat", "2\r\n");
  files().OpenContentFile("a.dat");
  files().OpenContentFile("b.dat");
  EXPECT_EQ(files().OpenFileName(), "b.dat");
  EXPECT_EQ(files().ReadNumberLine(), 2);
}

}  // namespace
}  // namespace himur::testing
