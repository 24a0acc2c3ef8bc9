// The line rules on small byte fixtures: line ends, text limits, number tokens, Ctrl-Z,
// reading past the end, and the exact report of every failure a number line can meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_bytes.h"
#include "content/content_file.h"
#include "content/content_files.h"
#include "content/question_file.h"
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
  ContentFiles& files() { return content_; }

  ContentFiles content_{platform, folder};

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
    const std::string_view content = content::ReadableContent(c.bytes);
    LineCursor cursor(content, 0);
    for (const Op& op : c.ops) {
      if (op.kind == 'N') {
        const LineCursor::Number number = cursor.ReadNumber();
        EXPECT_EQ(number.read.problem, content::NumberProblem::kNone);
        EXPECT_EQ(number.read.value, op.number);
      } else if (op.kind == 'T') {
        const TextSpan text = cursor.ReadText();
        EXPECT_EQ(content.substr(text.offset, text.length), op.text);
      } else {
        cursor.Skip();
      }
    }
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
    // The count line fails at the open; a level line when a pick reaches its record.
    WriteContentFile("bad.dat", c.bytes);
    const ProgramStop stop = StopOf([&] {
      const QuestionFile file = files().OpenQuestionFile("bad.dat");
      files().QuestionAt(file, c.numbersBeforeFailure);
    });
    EXPECT_EQ(stop.status, c.code);
    EXPECT_EQ(stop.standardOutput, c.standardOutput);
    EXPECT_EQ(stop.standardError, c.standardError);
  }
}

TEST_F(ContentLinesTest, DirectStopReportsTheCodeWithThreeDigits) {
  const ProgramStop stop = StopOf([&] { files().StopWithRuntimeError(7); });
  EXPECT_EQ(stop.status, 7);
  EXPECT_EQ(stop.standardOutput, "Runtime error 007 at 0001:0000.\r\n");
  const ProgramStop outOfRange = StopOf([&] { files().StopWithRuntimeError(256); });
  EXPECT_EQ(outOfRange.status, 255);  // never an exit status of 0
  EXPECT_EQ(outOfRange.standardOutput, "Runtime error 255 at 0001:0000.\r\n");
}

TEST_F(ContentLinesTest, ReportsShowBytesThatATerminalWouldObeyAsEscapes) {
  // A token or a name holding control bytes still gives one plain line on standard error.
  WriteContentFile("bad.dat",
                   "1\x7f\x9b"
                   "2J\r\n");
  const ProgramStop token = StopOf([&] { files().OpenMessageFile("bad.dat"); });
  EXPECT_EQ(token.standardError, "bad.dat, line 1: \"1\\x7F\\x9B2J\" is not a number\n");
  const ProgramStop name = StopOf([&] { files().OpenQuestionFile("new\nline\x80.dat"); });
  EXPECT_EQ(name.standardError, "new\\x0Aline\\x80.dat: file not found\n");
}

}  // namespace
}  // namespace himur::testing
