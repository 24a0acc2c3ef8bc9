// The spreadsheets other classroom quiz apps hand teachers, written in the shape of each app's
// template (title and instructions above the header, its header names, numbered answers with
// a column naming the right one, time, image and explanation columns), and what they build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheets/answer_choice.h"
#include "sheets/sheet_columns.h"
#include "sheets/spreadsheet_file.h"
#include "sheets/spreadsheet_pack.h"
#include "tool_fixture.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

struct QuizQuestion {
  const char* subject;
  const char* level;
  const char* question;
  const char* answer;
  const char* wrong[3];
};

// Four subjects, a question of every level in each, each with three wrong answers of its own.
constexpr QuizQuestion kQuiz[] = {
    {"ערים", "1", "מהי בירת צרפת?", "פריז", {"ליון", "מרסיי", "ניס"}},
    {"ערים", "2", "מהי בירת אוסטרליה?", "קנברה", {"סידני", "מלבורן", "בריסביין"}},
    {"ערים", "3", "מהי בירת קנדה?", "אוטווה", {"טורונטו", "מונטריאול", "ונקובר"}},
    {"חיות", "1", "איזו חיה נובחת?", "כלב", {"חתול", "פרה", "סוס"}},
    {"חיות", "2", "כמה רגליים יש לעכביש?", "שמונה", {"שש", "עשר", "ארבע"}},
    {"חיות", "3", "מהו היונק הגדול ביותר?", "לוויתן כחול", {"פיל", "קרנף", "היפופוטם"}},
    {"מדע", "1", "איזה כוכב לכת הכי קרוב לשמש?", "חמה", {"נוגה", "מאדים", "צדק"}},
    {"מדע",
     "2",
     "באיזו טמפרטורה רותחים מים בגובה פני הים?",
     "100 מעלות",
     {"50 מעלות", "80 מעלות", "120 מעלות"}},
    {"מדע", "3", "איזה גז קולטים הצמחים מהאוויר?", "פחמן דו-חמצני", {"חמצן", "חנקן", "הליום"}},
    {"ישראל", "1", "באיזו שנה הוכרזה מדינת ישראל?", "1948", {"1949", "1947", "1967"}},
    {"ישראל",
     "2",
     "מי היה ראש הממשלה הראשון של ישראל?",
     "דוד בן-גוריון",
     {"משה שרת", "לוי אשכול", "גולדה מאיר"}},
    {"ישראל",
     "3",
     "מי כתב את המילים של התקווה?",
     "נפתלי הרץ אימבר",
     {"חיים נחמן ביאליק", "שאול טשרניחובסקי", "רחל המשוררת"}},
};

// The question's four answers in the order a row of numbered answers holds them: the right
// one moves from the first place to the last from question to question.
struct ShownAnswers {
  std::vector<std::string> texts;
  size_t right;  // from 0
};
ShownAnswers Shown(size_t i) {
  const QuizQuestion& q = kQuiz[i];
  ShownAnswers shown{{q.wrong[0], q.wrong[1], q.wrong[2]}, i % 4};
  shown.texts.insert(shown.texts.begin() + static_cast<long>(shown.right), q.answer);
  return shown;
}

// The texts of an app's template, as it hands them out.
struct AppTemplate {
  const char* app;
  const char* file;             // .xlsx or .csv
  const char* sheet;            // of an XLSX file
  std::vector<SheetRow> above;  // the title and instructions above the header
  SheetRow header;
  std::optional<SheetRow> description;  // the row under the header that describes the columns
  // The cells of the row of question `i` (of kQuiz) whose row number is `row`.
  std::function<std::vector<SheetCell>(size_t i, int row)> cells;
  // Questions the game cannot play, in rows after the quiz's.
  std::vector<std::vector<SheetCell>> unplayable;
  std::vector<std::string> notes;  // each given once
};

std::string Number(size_t n) {
  return std::to_string(n);
}

std::vector<AppTemplate> Templates() {
  std::vector<AppTemplate> templates;
  // Kahoot!: the quiz spreadsheet template, questions from row 9 in columns B to H, the
  // question's number in column A.
  templates.push_back(
      {"Kahoot!",
       "kahoot.xlsx",
       "Sheet1",
       {{2, {{2, "Quiz template"}}},
        {3,
         {{2,
           "Add questions, at least two answer alternatives, time limit and choose correct "
           "answers (at least one). Have fun creating your awesome quiz!"}}},
        {4,
         {{2,
           "Remember: questions have a limit of 120 characters and answers can have 75 "
           "characters max. Text will turn red in Excel or Google Docs if you exceed this "
           "limit. If several answers are correct, separate them with a comma."}}},
        {5,
         {{2,
           "See an example question below (don't forget to overwrite this with your "
           "first question!)"}}},
        {6,
         {{2,
           "And remember, if you're not using Excel you need to export to .xlsx format "
           "before you upload to Kahoot!"}}}},
       {8,
        {{2, "Question - max 120 characters"},
         {3, "Answer 1 - max 75 characters"},
         {4, "Answer 2 - max 75 characters"},
         {5, "Answer 3 - max 75 characters"},
         {6, "Answer 4 - max 75 characters"},
         {7, "Time limit (sec) \u2013 5, 10, 20, 30, 60, 90, 120, or 240 secs"},
         {8, "Correct answer(s) - choose at least one"}}},
       std::nullopt,
       [](size_t i, int) {
         const ShownAnswers shown = Shown(i);
         std::vector<SheetCell> cells = {{1, Number(i + 1), true}, {2, kQuiz[i].question}};
         for (int a = 0; a < 4; ++a) cells.push_back({3 + a, shown.texts[a]});
         cells.push_back({7, "20", true});
         cells.push_back({8, Number(shown.right + 1), true});
         return cells;
       },
       {{{2, "השמש היא כוכב."}, {3, "True"}, {4, "False"}, {7, "20", true}, {8, "1", true}},
        {{2, "אילו מהערים האלה בישראל?"},
         {3, "חיפה"},
         {4, "רומא"},
         {5, "אילת"},
         {6, "מדריד"},
         {7, "20", true},
         {8, "1,3"}}},
       {"row 8: note: questions of kinds the game cannot play (true or false, several right "
        "answers, open answers, polls) are left out: 2, the first on row 21",
        "row 8: note: the header row is row 8; the rows above it are passed over",
        "row 8: note: columns C to F hold each question's answers and column H says which is "
        "right",
        "row 8, column G: note: \"Time limit (sec) \u2013 5, 10, 20, 30, 60, 90, 120, or 240 "
        "secs\": the game gives every question the same time to answer",
        "row 9, column A: note: column A has no header, so it is passed over (12 cells)"}});
  // Quizizz (now Wayground): the header in row 1, a row that describes each column under it.
  templates.push_back(
      {"Quizizz / Wayground",
       "wayground.xlsx",
       "Sheet1",
       {},
       {1,
        {{1, "Question Text"},
         {2, "Question Type"},
         {3, "Option 1"},
         {4, "Option 2"},
         {5, "Option 3"},
         {6, "Option 4"},
         {7, "Option 5"},
         {8, "Correct Answer"},
         {9, "Time in seconds"},
         {10, "Image Link"},
         {11, "Answer explanation"}}},
       SheetRow{2,
                {{1, "Text of the question\n\n(required)"},
                 {2, "Question Type\n\n(default is Multiple Choice)"},
                 {3,
                  "Text for option 1\n\n(required in all cases except open-ended & draw "
                  "questions)"},
                 {4,
                  "Text for option 2\n\n(required in all cases except open-ended & draw "
                  "questions)"},
                 {5, "Text for option 3\n\n(optional)"},
                 {6, "Text for option 4\n\n(optional)"},
                 {7, "Text for option 5\n\n(optional)"},
                 {8,
                  "The correct option choice (between 1-5).\n\nLeave blank for "
                  "\"Open-Ended\", \"Poll\", \"Draw\" and \"Fill-in-the-Blank\"."},
                 {9, "Time in seconds\n\n(optional, default value is 30 seconds)"},
                 {10, "Link of the image\n\n(optional)"},
                 {11, "Explanation for the answer\n(optional)"}}},
       [](size_t i, int) {
         const ShownAnswers shown = Shown(i);
         std::vector<SheetCell> cells = {{1, kQuiz[i].question}, {2, "Multiple Choice"}};
         for (int a = 0; a < 4; ++a) cells.push_back({3 + a, shown.texts[a]});
         cells.push_back({8, Number(shown.right + 1), true});
         cells.push_back({9, i == 4 ? "45" : "30", true});
         if (i == 0) cells.push_back({11, "פריז היא בירת צרפת והעיר הגדולה בה."});
         return cells;
       },
       {{{1, "איזה נושא אהבתם?"}, {2, "Poll"}, {3, "ערים"}, {4, "חיות"}, {5, "מדע"}},
        {{1, "אילו מהערים האלה בישראל?"},
         {2, "Checkbox"},
         {3, "חיפה"},
         {4, "רומא"},
         {5, "אילת"},
         {8, "1,3"}},
        {{1, "כתבו מילה שמתחרזת עם שיר."}, {2, "Open-Ended"}}},
       {"row 1: note: questions of kinds the game cannot play (true or false, several right "
        "answers, open answers, polls) are left out: 3",
        "row 2: note: the row under the header describes the columns, so it is passed over",
        "row 1: note: columns C to G hold each question's answers and column H says which is "
        "right",
        "row 1, column I: note: \"Time in seconds\": the game gives every question the same "
        "time",
        "row 1, column J: note: \"Image Link\": the game shows no images",
        "row 1, column K: note: \"Answer explanation\": the game shows no explanations"}});
  // Blooket: a CSV file whose first line is the template's title; 26 cells on every line.
  templates.push_back(
      {"Blooket",
       "blooket.csv",
       "",
       {{1, {{1, "Blooket\nImport Template"}}}},
       {2,
        {{1, "Question #"},
         {2, "Question Text"},
         {3, "Answer 1"},
         {4, "Answer 2"},
         {5, "Answer 3\n(Optional)"},
         {6, "Answer 4\n(Optional)"},
         {7, "Time Limit (sec)\n(Max: 300 seconds)"},
         {8, "Correct Answer(s)\n(Only include Answer #)"}}},
       std::nullopt,
       [](size_t i, int) {
         const ShownAnswers shown = Shown(i);
         std::vector<SheetCell> cells = {{1, Number(i + 1)}, {2, kQuiz[i].question}};
         for (int a = 0; a < 4; ++a) cells.push_back({3 + a, shown.texts[a]});
         cells.push_back({7, "20"});
         cells.push_back({8, Number(shown.right + 1)});
         return cells;
       },
       {{{1, "13"}, {2, "אילו מהערים האלה בישראל?"}, {3, "חיפה"}, {4, "אילת"}, {8, "1, 2"}}},
       {"row 2: note: questions of kinds the game cannot play (true or false, several right "
        "answers, open answers, polls) are left out: 1, the first on row 15",
        "row 2: note: the header row is row 2; the rows above it are passed over",
        "row 2, column A: note: \"Question #\" numbers the questions",
        "row 2, column G: note: \"Time Limit (sec) (Max: 300 seconds)\": the game gives every "
        "question the same time to answer",
        "row 2: note: columns C to F hold each question's answers and column H says which is "
        "right"}});
  // Gimkit: a CSV file, its title on the first line, the right answer and up to three
  // incorrect ones on each question's line.
  templates.push_back(
      {"Gimkit",
       "gimkit.csv",
       "",
       {{1, {{1, "Gimkit Spreadsheet Import Template"}}}},
       {2,
        {{1, "Question"},
         {2, "Correct Answer"},
         {3, "Incorrect Answer 1"},
         {4, "Incorrect Answer 2 (Optional)"},
         {5, "Incorrect Answer 3 (Optional)"}}},
       std::nullopt,
       [](size_t i, int) {
         const QuizQuestion& q = kQuiz[i];
         return std::vector<SheetCell>{
             {1, q.question}, {2, q.answer}, {3, q.wrong[0]}, {4, q.wrong[1]}, {5, q.wrong[2]}};
       },
       {},
       {"row 2: note: the header row is row 2; the rows above it are passed over",
        "row 2, column B: note: \"Correct Answer\" is read as the column "
        "\"answer\""}});
  // Quizalize: a CSV file, its header on the first line, the right answer and three incorrect
  // ones, a time limit, and two columns of the app's own.
  templates.push_back({"Quizalize",
                       "quizalize.csv",
                       "",
                       {},
                       {1,
                        {{1, "QUESTION"},
                         {2, "ANSWER"},
                         {3, "INCORRECT_ANSWER1"},
                         {4, "INCORRECT_ANSWER2"},
                         {5, "INCORRECT_ANSWER3"},
                         {6, "TIME_LIMIT"},
                         {7, "ID"},
                         {8, "DO NOT CHANGE"}}},
                       std::nullopt,
                       [](size_t i, int) {
                         const QuizQuestion& q = kQuiz[i];
                         return std::vector<SheetCell>{{1, q.question},    {2, q.answer},
                                                       {3, q.wrong[0]},    {4, q.wrong[1]},
                                                       {5, q.wrong[2]},    {6, "30"},
                                                       {7, Number(i + 1)}, {8, "DO NOT CHANGE"}};
                       },
                       {},
                       {"row 1, column C: note: \"INCORRECT_ANSWER1\" is read as the column "
                        "\"wrong answer\"",
                        "row 1, column F: note: \"TIME_LIMIT\": the game gives every question "
                        "the same time to answer",
                        "row 1, column G: note: \"ID\" is not a column of the game's",
                        "row 1, column H: note: \"DO NOT CHANGE\" is not a column of the "
                        "game's"}});
  // Socrative: an XLSX template whose numbered steps and instructions fill rows 1 to 5, the
  // header in row 6, the letters of the right answers in the columns after the answers, which
  // have no header, and the lists of its drop-down menus in columns Y and Z.
  templates.push_back(
      {"Socrative",
       "socrative.xlsx",
       "Sheet1",
       {{1,
         {{1, "Instructions:"},
          {2,
           "Please fill in the below quiz according to the 5 steps below. You may then import "
           "the quiz into your Socrative account by selecting \"My Quizzes\" --> \"Import "
           "Quiz\" --> and selecting the relevant quiz to import. Please use only alphanumeric "
           "characters in the template.  You can use the 'Example Sheet' as a reference."}}},
        {2, {{25, "Open-ended"}, {26, "A"}}},
        {3, {{1, "1. Quiz Name:"}, {2, "חידון כללי"}, {25, "Multiple choice"}, {26, "B"}}},
        {4, {{26, "C"}}},
        {5,
         {{3, "4. If you selected multiple choice question, enter answers below each column:"},
          {8,
           "5. Optional (Choose correct answer - you may leave this blank, or choose one or "
           "more correct answers.  Students must select all the correct answers to be scored "
           "correct.)"},
          {26, "D"}}}},
       {6,
        {{1, "2. Question Type:"},
         {2, "3. Question:"},
         {3, "Answer A:"},
         {4, "Answer B:"},
         {5, "Answer C:"},
         {6, "Answer D:"},
         {7, "Answer E:"},
         {13, "6. Explanation (Optional):"},
         {26, "E"}}},
       std::nullopt,
       [](size_t i, int) {
         const ShownAnswers shown = Shown(i);
         std::vector<SheetCell> cells = {{1, "Multiple choice"}, {2, kQuiz[i].question}};
         for (int a = 0; a < 4; ++a) cells.push_back({3 + a, shown.texts[a]});
         cells.push_back({8, std::string(1, static_cast<char>('A' + shown.right))});
         return cells;
       },
       {{{1, "Open-ended"}, {2, "כתבו מילה שמתחרזת עם שיר."}}},
       {"row 6: note: the header row is row 6; the rows above it are passed over",
        "row 6: note: columns C to G hold each question's answers and columns H to L mark the "
        "right one",
        "row 6, column M: note: \"6. Explanation (Optional):\": the game shows no explanations",
        "row 6: note: questions of kinds the game cannot play (true or false, several right "
        "answers, open answers, polls) are left out: 1, the first on row 19"}});
  return templates;
}

// The width of a CSV template's lines, empty cells included.
constexpr int kBlooketWidth = 26;

// A CSV cell, in double quotes when it holds a comma, a quote or a line break.
std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvLine(const SheetRow& row, int width) {
  std::vector<std::string> cells(static_cast<size_t>(width));
  for (const auto& cell : row.cells) cells[static_cast<size_t>(cell.column - 1)] = cell.text;
  std::string line;
  for (size_t c = 0; c < cells.size(); ++c) line += (c == 0 ? "" : ",") + CsvCell(cells[c]);
  return line + "\r\n";
}

// The template filled with the quiz: `topics` adds a teacher's subject and level columns after
// the app's own.
Workbook Filled(const AppTemplate& app, bool topics) {
  Sheet sheet{app.sheet, app.above};
  SheetRow header = app.header;
  const int last =
      std::max_element(header.cells.begin(), header.cells.end(),
                       [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; })
          ->column;
  const int subjectColumn = std::max(last, app.file == std::string("blooket.csv") ? 26 : 0) + 1;
  if (topics) {
    header.cells.push_back({subjectColumn, "נושא"});
    header.cells.push_back({subjectColumn + 1, "רמה"});
  }
  sheet.rows.push_back(header);
  int row = header.number + 1;
  if (app.description) sheet.rows.push_back(*app.description), row = app.description->number + 1;
  for (size_t i = 0; i < std::size(kQuiz); ++i, ++row) {
    SheetRow quizRow{row, app.cells(i, row)};
    if (topics) {
      quizRow.cells.push_back({subjectColumn, kQuiz[i].subject});
      quizRow.cells.push_back({subjectColumn + 1, kQuiz[i].level, true});
    }
    sheet.rows.push_back(quizRow);
  }
  for (const auto& cells : app.unplayable) sheet.rows.push_back({row++, cells});
  return {{sheet}};
}

class AppSheetsTest : public ToolTest {
 protected:
  // The bytes of the .dat files of a built folder, each under its name; the answer time a
  // column of time limits gives (settings.dat) is a test of its own.
  std::string DatFolderBytes(const std::string& relative) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / relative)) {
      if (entry.path().filename() == "settings.dat") continue;
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& name : names) all += name + ":\n" + Read(relative + "/" + name) + "\n";
    return all;
  }

  void WriteTemplate(const AppTemplate& app, bool topics) {
    const Workbook workbook = Filled(app, topics);
    if (std::string(app.file).ends_with(".csv")) {
      std::string csv;
      int width = app.file == std::string("blooket.csv") ? kBlooketWidth : 0;
      for (const auto& row : workbook.sheets[0].rows) {
        for (const auto& cell : row.cells) width = std::max(width, cell.column);
      }
      for (const auto& row : workbook.sheets[0].rows) csv += CsvLine(row, width);
      Write(app.file, csv);
      return;
    }
    Diagnostics written;
    WriteSpreadsheet(folder / app.file, workbook, written);
    ASSERT_EQ(written.ErrorCount(), 0u);
  }

  // The quiz in our own columns: each question's answer, its wrong answers in the order the
  // app's row holds them.
  // Without `topics`, the quiz is one subject whose title is `title` (the file's name).
  void BuildPlainQuiz(bool topics, const std::string& title = "plain") {
    std::string csv = std::string(topics ? "נושא,רמה," : "") +
                      "שאלה,תשובה,תשובה שגויה,תשובה שגויה,תשובה שגויה\r\n";
    for (size_t i = 0; i < std::size(kQuiz); ++i) {
      const QuizQuestion& q = kQuiz[i];
      if (topics) csv += std::string(q.subject) + "," + q.level + ",";
      csv += std::string(q.question) + "," + q.answer;
      const ShownAnswers shown = Shown(i);
      for (size_t a = 0; a < shown.texts.size(); ++a) {
        if (a != shown.right) csv += "," + shown.texts[a];
      }
      csv += "\r\n";
    }
    const std::string file = "plain/" + title + ".csv";
    Write(file, csv);
    fs::remove_all(folder / "expected");
    const ToolRun run = Run({"build", Path(file), Path("expected")});
    ASSERT_EQ(run.status, 0) << run.err;
  }
};

size_t Count(const std::string& text, const std::string& words) {
  size_t count = 0;
  for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
    ++count;
  }
  return count;
}

// Each app's template filled with a quiz builds, as it is, the pack of the same quiz written
// in our own columns (Gimkit's incorrect answers in the order of its columns, the others'
// numbered answers but the right one in theirs): one subject named after the sheet or the
// file, its questions asked at every odds. With a teacher's subject and level columns added,
// it builds the quiz of four subjects and three levels. A note for each thing passed over.
TEST_F(AppSheetsTest, EachAppsTemplateBuildsTheQuizItHolds) {
  for (const AppTemplate& app : Templates()) {
    SCOPED_TRACE(app.app);
    const std::string stem = fs::path(app.file).stem().string();
    BuildPlainQuiz(false, std::string(app.sheet).empty() ? stem : app.sheet);
    WriteTemplate(app, false);
    fs::remove_all(folder / "out");
    const ToolRun run = Run({"build", "--strict", Path(app.file), Path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ErrorLines(run.err).empty()) << run.err;
    // No app's sheet was written by the tool's export.
    EXPECT_EQ(run.err.find("earlier export"), std::string::npos) << run.err;
    EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
  }
  BuildPlainQuiz(true);
  for (const AppTemplate& app : Templates()) {
    SCOPED_TRACE(std::string(app.app) + " with subjects and levels");
    WriteTemplate(app, true);
    fs::remove_all(folder / "out");
    const ToolRun run = Run({"build", Path(app.file), Path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ErrorLines(run.err).empty()) << run.err;
    const std::string at =
        Path(app.file) + (std::string(app.sheet).empty() ? ": " : ": sheet \"Sheet1\", ");
    for (const auto& note : app.notes) EXPECT_EQ(Count(run.err, at + note), 1u) << note << run.err;
    EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
  }
}

// A question's numbered answers but the right one are its own wrong answers: the game shows
// them with it (wrong.dat), as "* ANSWER" lines show.
TEST_F(AppSheetsTest, NumberedAnswersAreTheQuestionsOwn) {
  const AppTemplate kahoot = Templates().front();
  WriteTemplate(kahoot, true);
  const ToolRun run = Run({"build", Path(kahoot.file), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(folder / "out/wrong.dat"));
  const ToolRun show = Run({"show", Path("out")});
  ASSERT_EQ(show.status, 0) << show.err;
  for (const size_t i : {0, 5, 10}) {
    const ShownAnswers shown = Shown(i);
    std::string lines = std::string(kQuiz[i].question) + "\n= " + kQuiz[i].answer + "\n";
    for (size_t a = 0; a < shown.texts.size(); ++a) {
      if (a != shown.right) lines += "* " + shown.texts[a] + "\n";
    }
    EXPECT_NE(show.out.find(") " + lines), std::string::npos) << lines << show.out;
  }
}

// Rows below the questions that hold only a template's defaults (a number, a time, the first
// answer named right) and no text are passed over without a message.
TEST_F(AppSheetsTest, RowsOfOnlyATemplatesDefaultsArePassedOver) {
  BuildPlainQuiz(true);
  AppTemplate kahoot = Templates().front();
  kahoot.unplayable.clear();
  for (int n = 13; n <= 15; ++n) {
    kahoot.unplayable.push_back({{1, Number(n), true}, {7, "20", true}, {8, "1", true}});
  }
  WriteTemplate(kahoot, true);
  const ToolRun run = Run({"build", Path(kahoot.file), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* row : {"row 21", "row 22", "row 23", "cannot play"}) {
    EXPECT_EQ(run.err.find(row), std::string::npos) << row << run.err;
  }
  EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
}

// A row under the header that says of each column whether it must be filled is passed over
// with a note, in Hebrew as in English, and the quiz below it builds as without it.
TEST_F(AppSheetsTest, ARowThatDescribesTheColumnsIsPassedOver) {
  BuildPlainQuiz(false, "described");
  const std::string plain = Read("plain/described.csv");
  const size_t header = plain.find("\r\n") + 2;
  Write("described.csv", plain.substr(0, header) +
                             "השאלה (חובה),התשובה הנכונה (חובה),תשובה שגויה (רשות),,\r\n" +
                             plain.substr(header));
  const ToolRun run = Run({"build", Path("described.csv"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(HasLine(run.err, Path("described.csv") + ": row 2: note: ",
                      "the row under the header describes the columns"))
      << run.err;
  EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
}

// The time of the question that takes longest, kept from a column of time limits.
TEST_F(AppSheetsTest, TheLongestTimeLimitIsKept) {
  const std::vector<AppTemplate> templates = Templates();
  const auto wayground = std::find_if(templates.begin(), templates.end(), [](const auto& app) {
    return app.file == std::string("wayground.xlsx");
  });
  WriteTemplate(*wayground, true);
  Diagnostics diagnostics;
  const ContentPack pack = ReadSpreadsheetPack(folder / wayground->file, diagnostics);
  EXPECT_EQ(pack.largestTimeLimit, 45);
  WriteTemplate(templates.back(), true);  // Gimkit's has no time column
  EXPECT_EQ(ReadSpreadsheetPack(folder / templates.back().file, diagnostics).largestTimeLimit, 0);
}

// Mistakes in a sheet of numbered answers: one message each, at the cell.
TEST_F(AppSheetsTest, MistakesInNumberedAnswersAreOneMessageAtTheCell) {
  struct Case {
    const char* what;
    const char* header;  // after "נושא,רמה,"
    std::function<std::string(size_t i, const ShownAnswers& shown)> cells;
    const char* place;
    const char* severity;
    const char* message;
  };
  const auto numbered = [](size_t i, const ShownAnswers& shown) {
    std::string cells = std::string(kQuiz[i].question);
    for (const auto& text : shown.texts) cells += "," + text;
    return cells;
  };
  const Case cases[] = {
      {"a right answer that names no answer",
       "Question,Answer 1,Answer 2,Answer 3,Answer 4,Correct",
       [&](size_t i, const ShownAnswers& shown) {
         return numbered(i, shown) + "," + (i == 2 ? "7" : Number(shown.right + 1));
       },
       "row 4, column H", "error",
       "\"7\" names none of the answers in columns D to G: write the number of the right one"},
      {"a right answer whose cell is empty", "Question,Answer 1,Answer 2,Answer 3,Answer 4,Correct",
       [&](size_t i, const ShownAnswers& shown) {
         if (i != 3) return numbered(i, shown) + "," + Number(shown.right + 1);
         return std::string(kQuiz[i].question) + "," + kQuiz[i].answer + ",חתול,פרה,,4";
       },
       "row 5, column H", "error",
       "the right answer is answer 4, but its cell (column G) is empty"},
      {"an answer written twice among a question's answers",
       "Question,Answer 1,Answer 2,Answer 3,Answer 4,Answer 5,Correct",
       [&](size_t i, const ShownAnswers& shown) {
         if (i != 5) return numbered(i, shown) + ",," + Number(shown.right + 1);
         return std::string(kQuiz[i].question) + "," + kQuiz[i].answer + ",פיל,פיל,קרנף,היפופוטם,1";
       },
       "row 7, column F", "error",
       "the same wrong answer as column E; the game would show it twice"},
      {"a header that holds our name",
       "Question,Answer 1,Answer 2,Answer 3,Answer 4,Correct,"
       "Answer text",
       [&](size_t i, const ShownAnswers& shown) {
         return numbered(i, shown) + "," + Number(shown.right + 1) + ",הערה";
       },
       "row 1, column I", "warning",
       "\"Answer text\" is none of the game's names of a column, so its cells are passed over "
       "and lost; if it holds the column \"answer\", head it \"answer\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string csv = std::string("נושא,רמה,") + c.header + "\r\n";
    for (size_t i = 0; i < std::size(kQuiz); ++i) {
      csv += std::string(kQuiz[i].subject) + "," + kQuiz[i].level + "," + c.cells(i, Shown(i)) +
             "\r\n";
    }
    Write("quiz.csv", csv);
    fs::remove_all(folder / "out");
    const ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
    const bool error = c.severity == std::string("error");
    EXPECT_EQ(run.status, error ? 1 : 0) << run.err;
    EXPECT_TRUE(
        HasLine(run.err, Path("quiz.csv") + ": " + c.place + ": " + c.severity + ": ", c.message))
        << run.err;
    EXPECT_EQ(ErrorLines(run.err).size(), error ? 1u : 0u) << run.err;
  }
}

TEST(AppColumnsTest, OtherAppsHeadersAndTypedSpellingsReadAsTheirColumns) {
  using enum SheetColumn;
  struct Case {
    const char* header;
    std::optional<ColumnVariant> variant;
    std::optional<AppColumn> app;
    int number = 0;
  };
  const Case cases[] = {
      {"Question - max 120 characters", ColumnVariant{kQuestion, true}, {}},
      {"3. Question:", ColumnVariant{kQuestion, true}, {}},
      {"Question Text", ColumnVariant{kQuestion, true}, {}},
      {"Correct answer(s) - choose at least one", ColumnVariant{kAnswer, true}, {}},
      {"Correct Answer(s)\n(Only include Answer #)", ColumnVariant{kAnswer, true}, {}},
      {"Incorrect Answer 2 (Optional)", ColumnVariant{kWrongAnswer, true}, {}},
      {"INCORRECT_ANSWER1", ColumnVariant{kWrongAnswer, true}, {}},
      {"תשובה שגוייה", ColumnVariant{kWrongAnswer, true}, {}},
      {"תשובה שגוייה 2", ColumnVariant{kWrongAnswer, true}, {}},
      {"Quesiton", ColumnVariant{kQuestion, true}, {}},
      {"Anwser", ColumnVariant{kAnswer, true}, {}},
      {"Awnser", ColumnVariant{kAnswer, true}, {}},
      {"Wrong anwser", ColumnVariant{kWrongAnswer, true}, {}},
      {"Subjcet", ColumnVariant{kSubject, true}, {}},
      {"Answr", ColumnVariant{kAnswer, true}, {}},
      {"תשובה נכונא", ColumnVariant{kAnswer, true}, {}},
      {"רמת קושיי", ColumnVariant{kLevel, true}, {}},
      {"Qestions", ColumnVariant{kQuestion, false}, {}},
      {"Answres", ColumnVariant{kAnswer, false}, {}},
      {"Answer 1 - max 75 characters", {}, AppColumn::kNumberedAnswer, 1},
      {"Answer 3\n(Optional)", {}, AppColumn::kNumberedAnswer, 3},
      {"Option 5", {}, AppColumn::kNumberedAnswer, 5},
      {"Answer B:", {}, AppColumn::kNumberedAnswer, 2},
      {"אפשרות 4", {}, AppColumn::kNumberedAnswer, 4},
      {"Time limit (sec) \u2013 5, 10, 20, 30, 60, 90, 120, or 240 secs",
       {},
       AppColumn::kTimeLimit},
      {"Time Limit (sec)\n(Max: 300 seconds)", {}, AppColumn::kTimeLimit},
      {"TIME_LIMIT", {}, AppColumn::kTimeLimit},
      {"Time in seconds", {}, AppColumn::kTimeLimit},
      {"Image Link", {}, AppColumn::kImage},
      {"Answer explanation", {}, AppColumn::kExplanation},
      {"6. Explanation (Optional):", {}, AppColumn::kExplanation},
      {"Question #", {}, AppColumn::kQuestionNumber},
      {"2. Question Type:", {}, AppColumn::kQuestionKind},
      {"Quiz template", {}, {}},
      {"הערות למורה", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_FALSE(ColumnNamed(c.header).has_value());
    const auto app = AppColumnNamed(c.header);
    EXPECT_EQ(app.has_value(), c.app.has_value());
    if (app && c.app) {
      EXPECT_EQ(app->column, *c.app);
      EXPECT_EQ(app->number, c.number);
    }
    if (c.app) continue;
    const auto variant = ColumnVariantNamed(c.header);
    ASSERT_EQ(variant.has_value(), c.variant.has_value());
    if (variant) {
      EXPECT_EQ(variant->column, c.variant->column);
      EXPECT_EQ(variant->taken, c.variant->taken);
    }
  }
  // Headers of a teacher's own that hold one of our names, and ones that do not.
  EXPECT_EQ(ColumnResembled("שאלה נוספת"), kQuestion);
  EXPECT_EQ(ColumnResembled("Answer text"), kAnswer);
  EXPECT_EQ(ColumnResembled("הערות למורה"), std::nullopt);
  EXPECT_EQ(ColumnResembled("Questionnaire"), std::nullopt);
}

TEST(AnswerChoiceTest, TheCellNamesOneAnswerSeveralOrNone) {
  const std::vector<std::string_view> answers = {"פריז", "ליון", "ניס", ""};
  struct Case {
    const char* cell;
    AnswerChoice::Kind kind;
    size_t index;
  };
  const Case cases[] = {
      {"2", AnswerChoice::kOne, 1},        {" 3 ", AnswerChoice::kOne, 2},
      {"B", AnswerChoice::kOne, 1},        {"ב", AnswerChoice::kOne, 1},
      {"ליון", AnswerChoice::kOne, 1},     {"1 1", AnswerChoice::kOne, 0},
      {"4", AnswerChoice::kOne, 3},        {"1,3", AnswerChoice::kSeveral, 0},
      {"1; 2", AnswerChoice::kSeveral, 0}, {"", AnswerChoice::kNone, 0},
      {"5", AnswerChoice::kUnknown, 0},    {"0", AnswerChoice::kUnknown, 0},
      {"x", AnswerChoice::kUnknown, 0},    {"רומא", AnswerChoice::kUnknown, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const AnswerChoice choice = ChosenAnswer(c.cell, answers);
    EXPECT_EQ(choice.kind, c.kind);
    if (c.kind == AnswerChoice::kOne) {
      EXPECT_EQ(choice.index, c.index);
    }
  }
  for (const char* kind : {"Poll", " open-ended ", "Checkbox", "True/False", "סקר"}) {
    EXPECT_TRUE(IsUnplayableKind(kind)) << kind;
  }
  for (const char* kind : {"Multiple Choice", "", "Quiz"}) {
    EXPECT_FALSE(IsUnplayableKind(kind)) << kind;
  }
  const std::vector<std::string_view> five = {"פריז", "ליון", "ניס", "מרסיי", "רומא"};
  EXPECT_EQ(MarkedAnswer({"", "x", "", "", ""}, five).index, 1u);
  EXPECT_EQ(MarkedAnswer({"D", "", "", "", ""}, five).index, 3u);
  EXPECT_EQ(MarkedAnswer({"A", "C", "", "", ""}, five).kind, AnswerChoice::kSeveral);
  EXPECT_EQ(MarkedAnswer({"", "", "", "", ""}, five).kind, AnswerChoice::kNone);
  EXPECT_TRUE(IsTrueOrFalse({"True", "False"}));
  EXPECT_TRUE(IsTrueOrFalse({"נכון", "לא נכון", "", ""}));
  EXPECT_FALSE(IsTrueOrFalse({"True", "False", "Maybe"}));
  EXPECT_FALSE(IsTrueOrFalse({"", ""}));
}

}  // namespace
}  // namespace himur::content::testing
