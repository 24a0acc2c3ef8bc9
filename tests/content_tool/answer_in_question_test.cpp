// The warning for an answer its question gives away: which words count (three letters or more,
// without prefix letters, not the common words of questions), and where the warning stands.
#include "rules/answer_in_question.h"

#include <gtest/gtest.h>

#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {

struct GivenAwayCase {
  const char* what;
  const char* question;
  const char* answer;
  const char* word;  // of the question that the answer repeats; "" for none
};

const GivenAwayCase kCases[] = {
    {"the answer is a word of the question", "באיזו עיר נמצא נמל חיפה?", "חיפה", "חיפה"},
    {"a prefix letter before the word in the question", "מה שם הנמל הגדול בחיפה?", "חיפה", "בחיפה"},
    {"two prefix letters", "מהו הנמל הגדול שבחיפה?", "חיפה", "שבחיפה"},
    {"a prefix letter in the answer", "באיזה מדבר נמצאת מצדה?", "במדבר יהודה", "מדבר"},
    {"a word of several in the answer", "איזה ענף ספורט משחקים על שולחן עם מחבט?", "טניס שולחן",
     "שולחן"},
    {"nothing in common", "מהי בירת צרפת?", "פריז", ""},
    {"words of two letters do not count", "איזה ים נמצא בין אירופה לאפריקה?", "הים התיכון", ""},
    {"the common words of questions do not count", "מהו המספר הגדול ביותר?", "מהו? האחד ביותר", ""},
    {"a letter that is not a prefix stays", "מה עושה הרמזור?", "רמז", ""},
    {"prefix letters come off one of the two words only", "מהי בירת מלטה?", "ולטה", ""},
    {"Latin words in any letter case", "Which city hosts the Eiffel Tower, in Paris?", "paris",
     "Paris"},
    {"English question words do not count", "What is the capital of France?", "What Paris", ""},
    {"numbers of three digits or more", "מה קרה בשנת 1948?", "1948", "1948"},
    {"short numbers do not count", "כמה זה 12 חלקי 4?", "3 או 12", ""},
};

TEST(AnswerInQuestionTest, AWordOfTheQuestionThatTheAnswerRepeatsIsNamed) {
  for (const auto& c : kCases) {
    EXPECT_EQ(WordGivenAway(c.question, c.answer), c.word) << c.what;
  }
}

// Checked on game bytes, in visual order, as build and check both hold them: one warning at
// the answer, none for extra wrong answers, whose question is empty.
TEST(AnswerInQuestionTest, TheWarningStandsAtTheAnswerOfAnAskedQuestion) {
  Diagnostics diagnostics;
  const auto text = [&](const char* utf8, int line) {
    return PackText{ToVisualCp862(utf8, {}, "text", diagnostics), {"a.txt", line}};
  };
  PackQuestionFile file{"a.dat", {"a.txt", 1}, {}};
  file.questions.push_back({1, text("באיזו עיר נמצא נמל חיפה?", 2), text("חיפה", 3)});
  file.questions.push_back({2, text("מהי בירת צרפת?", 4), text("פריז", 5)});
  file.questions.push_back({kExtraAnswerLevel, {}, text("נמל", 6)});
  ASSERT_EQ(diagnostics.ErrorCount(), 0u);
  CheckAnswersGivenAway(file, diagnostics);
  ASSERT_EQ(diagnostics.All().size(), 1u);
  const Diagnostic& warning = diagnostics.All()[0];
  EXPECT_EQ(warning.severity, Severity::kWarning);
  EXPECT_EQ(warning.place.line, 3);
  EXPECT_NE(warning.message.find("\"חיפה\", which the answer \"חיפה\" repeats"), std::string::npos)
      << warning.message;
}

// build and check both warn, and --strict fails them.
class GivenAwayTest : public ToolTest {};

TEST_F(GivenAwayTest, BuildAndCheckWarnAndStrictFails) {
  WriteValidSource("src");
  Write("src/subjects/a.txt",
        "title: ערים\n1) באיזו עיר נמצא נמל חיפה?\n= חיפה\n2) מהי בירת צרפת?\n= פריז\n"
        "3) מהי בירת איטליה?\n= רומא\n- מדריד\n");
  const ToolRun build = Run({"build", Path("src"), Path("dat")});
  EXPECT_EQ(build.status, 0) << build.err;
  EXPECT_TRUE(HasLine(build.err, Path("src/subjects/a.txt") + ":3: warning: ", "gives its answer"))
      << build.err;
  EXPECT_EQ(Run({"build", "--strict", Path("src"), Path("strict")}).status, 1);
  const ToolRun check = Run({"check", Path("dat")});
  EXPECT_EQ(check.status, 0);
  EXPECT_TRUE(HasLine(check.out, Path("dat/a.dat") + ":4: warning: ", "\"חיפה\"")) << check.out;
  EXPECT_EQ(Run({"check", "--strict", Path("dat")}).status, 1);
}

}  // namespace
}  // namespace himur::content::testing
