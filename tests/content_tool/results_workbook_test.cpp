// A game's results as a spreadsheet: written in each kind of file and read back, the turns
// one a row as they were played, in reading order and the teacher's language, and each
// question asked with how many times it was answered right.
#include "sheets/results_workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/page_requests.h"
#include "sheets/spreadsheet_file.h"
#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {

using ResultsWorkbookTest = ToolTest;

// Turns reading-order text into the screen-order bytes a TurnRecord holds. The diagnostics are
// dropped, so a text that fails to convert shows up only when a test compares the result.
HebrewText Visual(const char* reading) {
  Diagnostics unused;
  return HebrewText(ToVisualCp862(reading, {}, "text", unused));
}

// Lays a row's cells out by column number, so that a plain list can be compared with it. Cells at
// columns 1 and 3 give three texts, the middle one empty. The cells must come in rising column
// order, and empty columns after the last cell are not added.
std::vector<std::string> Texts(const SheetRow& row) {
  std::vector<std::string> texts;
  int column = 1;
  for (const SheetCell& cell : row.cells) {
    for (; column < cell.column; ++column) texts.emplace_back();
    texts.push_back(cell.text);
    ++column;
  }
  return texts;
}

// The same question is asked in turns 1 and 3, answered right and then wrong, so the questions
// sheet has something to add up. Turn 2 runs out of time and has no answer given, which leaves an
// empty cell in the middle of its row.
std::vector<TurnRecord> Turns() {
  const HebrewText capitals = Visual("בירות העולם");
  const HebrewText paris = Visual("מהי בירת צרפת?");
  return {
      {1, Visual("דנה"), capitals, 2, 500, paris, Visual("פריז"), TurnOutcome::kRight, 2000},
      {2,
       Visual("רון"),
       Visual("מדע"),
       1,
       100,
       Visual("כמה רגליים יש לעכביש?"),
       {},
       TurnOutcome::kTimeOut,
       900},
      {3, Visual("דנה"), capitals, 3, 2000, paris, Visual("ליון"), TurnOutcome::kWrong, 0},
  };
}

TEST_F(ResultsWorkbookTest, WrittenAndReadBackTheTurnsAreAsPlayed) {
  for (const std::string file : {"results.xlsx", "results.ods"}) {
    SCOPED_TRACE(file);
    Diagnostics diagnostics;
    // The records go in as screen-order bytes, while the texts expected below are in reading
    // order, so the conversion back is tested too.
    WriteSpreadsheet(Path(file), ResultsWorkbook(Turns(), Language::kHebrew), diagnostics);
    ASSERT_EQ(diagnostics.ErrorCount(), 0u);
    const Workbook read = ReadSpreadsheet(Path(file), diagnostics);
    ASSERT_EQ(diagnostics.ErrorCount(), 0u);
    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].name, "תורות");
    const std::vector<std::vector<std::string>> turns = {
        {"תור", "שחקן", "נושא", "יחס", "הימור", "שאלה", "התשובה שניתנה", "תוצאה",
         "היתרה אחרי התור"},
        {"1", "דנה", "בירות העולם", "1:2", "500", "מהי בירת צרפת?", "פריז", "נכון", "2000"},
        {"2", "רון", "מדע", "1:1", "100", "כמה רגליים יש לעכביש?", "", "נגמר הזמן", "900"},
        {"3", "דנה", "בירות העולם", "1:3", "2000", "מהי בירת צרפת?", "ליון", "לא נכון", "0"},
    };
    // The sizes must match before the loop indexes both lists, hence ASSERT and not EXPECT.
    ASSERT_EQ(read.sheets[0].rows.size(), turns.size());
    for (size_t r = 0; r < turns.size(); ++r) EXPECT_EQ(Texts(read.sheets[0].rows[r]), turns[r]);
    // One row a question, in the order first asked: the Paris question counts 2 asked and 1 right,
    // the timed-out one 1 and 0.
    const std::vector<std::vector<std::string>> questions = {
        {"שאלה", "נושא", "כמה פעמים נשאלה", "כמה פעמים נענתה נכון"},
        {"מהי בירת צרפת?", "בירות העולם", "2", "1"},
        {"כמה רגליים יש לעכביש?", "מדע", "1", "0"},
    };
    ASSERT_EQ(read.sheets[1].rows.size(), questions.size());
    for (size_t r = 0; r < questions.size(); ++r) {
      EXPECT_EQ(Texts(read.sheets[1].rows[r]), questions[r]);
    }
  }
}

// The page hands the turns over as lines of the game's bytes; the request writes the file.
TEST_F(ResultsWorkbookTest, ThePagesRequestWritesTheTurnsItWasHanded) {
  std::string lines = TurnLines(Turns());
  EXPECT_EQ(ReadTurnLines(lines).size(), 3u);
  lines += "4\r\nx\r\n";  // a turn cut short is left out
  Write("turns.txt", lines);
  const std::string answer =
      ResultsRequest(Path("turns.txt"), Path("results.xlsx"), Language::kHebrew);
  EXPECT_NE(answer.find("\"status\":0"), std::string::npos) << answer;
  Diagnostics diagnostics;
  const Workbook read = ReadSpreadsheet(Path("results.xlsx"), diagnostics);
  ASSERT_EQ(read.sheets.size(), 2u);
  // The heading row and three turns; a fourth turn made from the cut lines would give five rows.
  ASSERT_EQ(read.sheets[0].rows.size(), 4u);
  // Row 0 is the headings, so row 3 is the third turn; index 6 is the seventh column, the answer
  // given.
  EXPECT_EQ(Texts(read.sheets[0].rows[3])[6], "ליון");
  const std::vector<TurnRecord> again = ReadTurnLines(TurnLines(Turns()));
  ASSERT_EQ(again.size(), 3u);
  // The turn with the empty answer is the one checked, since a lost empty field could disturb the
  // others.
  const TurnRecord& back = again[1];
  EXPECT_EQ(back.player, Turns()[1].player);
  EXPECT_EQ(back.outcome, TurnOutcome::kTimeOut);
  EXPECT_EQ(back.balanceAfter, 900);
}

TEST_F(ResultsWorkbookTest, InEnglishTheWordsAreEnglish) {
  const Workbook workbook = ResultsWorkbook(Turns(), Language::kEnglish);
  EXPECT_EQ(workbook.sheets[0].name, "turns");
  EXPECT_EQ(Texts(workbook.sheets[0].rows[0])[7], "result");
  EXPECT_EQ(Texts(workbook.sheets[0].rows[2])[7], "time out");
  EXPECT_EQ(workbook.sheets[1].name, "questions");
}

}  // namespace
}  // namespace himur::content::testing
