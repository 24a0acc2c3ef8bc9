// A quiz's settings in its sources: settings.txt with names and values in English and Hebrew,
// each wrong value one error at its line, the settings.dat the game reads back, check and show
// of a built folder, and a source folder without settings building no settings.dat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/settings_file.h"
#include "page/page_requests.h"
#include "rules/quiz_settings_entries.h"
#include "screen/banner_texts.h"
#include "sheets/spreadsheet_pack.h"
#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {

using SettingsSourceTest = ToolTest;

// Gives the expected text in the form that the built files hold, so it can be compared with a
// title read back. The messages of the conversion are dropped, so a text that converts badly shows
// up as a failed comparison, not as a message.
std::string Visual(const char* reading) {
  Diagnostics unused;
  return ToVisualCp862(reading, {}, "text", unused);
}

// Reads the bytes through SettingsFile, so a test compares settings and not file text. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value; the settings are
// returned even after a failed check.
QuizSettings GameReads(const std::string& bytes) {
  const SettingsFile file("settings.dat", bytes);
  EXPECT_FALSE(file.CountError());
  // gtest evaluates the text after << only when the check fails, so Failure() is dereferenced only
  // when it holds something.
  EXPECT_FALSE(file.Failure()) << file.Failure()->Describe();
  return file.Settings();
}

TEST_F(SettingsSourceTest, EachSettingByItsEnglishOrHebrewName) {
  struct Case {
    std::string line;
    QuizSettings expected;
  };
  // A case starts from the default settings and changes one field. Comparing the whole
  // QuizSettings then also proves that the line changed no other setting.
  auto with = [](auto change) {
    QuizSettings s;
    change(s);
    return s;
  };
  // The expected step is two thirds of the seconds, rounded up: 30 gives 20, 17 gives 11.33 and so
  // 12, 148 gives 98.67 and so 99. 16 gives 11, the default, which is why that case expects {}. No
  // time limit is stored as 0, while "none" for rounds is the default itself. The last address
  // shows that only the first colon parts name from value.
  const Case cases[] = {
      {"time: 16", {}},
      {"זמן: 30", with([](QuizSettings& s) { s.stepHundredths = 20; })},
      {"Answer time: 60 seconds", with([](QuizSettings& s) { s.stepHundredths = 40; })},
      {"זמן תשובה: 17", with([](QuizSettings& s) { s.stepHundredths = 12; })},
      {"time: 148", with([](QuizSettings& s) { s.stepHundredths = 99; })},
      {"time: none", with([](QuizSettings& s) { s.stepHundredths = 0; })},
      {"זמן: ללא", with([](QuizSettings& s) { s.stepHundredths = 0; })},
      {"rounds: 10", with([](QuizSettings& s) { s.rounds = 10; })},
      {"סיבובים: ללא", {}},
      {"דקות: 40", with([](QuizSettings& s) { s.minutes = 40; })},
      {"minutes: 999", with([](QuizSettings& s) { s.minutes = 999; })},
      {"כותרת: החידון של כיתה ז'",
       with([](QuizSettings& s) { s.titleLine = HebrewText(Visual("החידון של כיתה ז'")); })},
      {"address: school.example/7",
       with([](QuizSettings& s) { s.webAddressLine = HebrewText("school.example/7"); })},
      {"כתובת: https://a.example/b:c",
       with([](QuizSettings& s) { s.webAddressLine = HebrewText("https://a.example/b:c"); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The cases share src and out, so each build must replace the settings.dat of the one before.
    // "rounds: 10" is followed by rounds set to none: a file left over would still read as 10.
    WriteValidSource("src");
    Write("src/settings.txt", "# the class's settings\n" + c.line + "\n");
    const ToolRun run = Run({"build", Path("src"), Path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(GameReads(Read("out/settings.dat")), c.expected);
    const ToolRun check = Run({"check", Path("out")});
    EXPECT_EQ(check.status, 0) << check.err;
  }
}

TEST_F(SettingsSourceTest, EachWrongValueIsOneErrorAtItsLineWithTheValuesAllowed) {
  struct Case {
    std::string line;
    std::string words;
  };
  // The numbers lie just outside the ranges: 15 and 149 around 16 to 148, 1000 above 999, 48
  // characters for a title of at most 47, 33 for an address of at most 32. An empty title is
  // refused and does not mean the default.
  const Case cases[] = {
      {"time: 15", "whole seconds from 16 to 148, or none"},
      {"time: 149", "whole seconds from 16 to 148"},
      {"time: long", "whole seconds from 16 to 148"},
      {"rounds: 0.5", "a whole number from 1 to 999, or none"},
      {"rounds: 1000", "a whole number from 1 to 999"},
      {"minutes: -3", "a whole number from 1 to 999"},
      {"colour: red", "the settings are time, rounds, minutes, title and address"},
      {"rounds = 4", "NAME: VALUE"},
      {"title: " + std::string(48, 'x'), "48 characters on the screen; it may have 1 to 47"},
      {"title:", "1 to 47"},
      {"address: כתובת", "only Latin letters, digits and ASCII punctuation, 1 to 32"},
      {"address: " + std::string(33, 'a'), "1 to 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteValidSource("src");
    Write("src/settings.txt", "# settings\n" + c.line + "\n");
    // c is a reference into the array, so &c - cases is its index: the first case builds into
    // out-0, the last into out-11.
    const ToolRun run = Run({"build", Path("src"), Path("out-" + std::to_string(&c - cases))});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> errors = ErrorLines(run.err);
    // A wrong value must not bring on a second error, such as one for a setting that then seems to
    // be absent.
    ASSERT_EQ(errors.size(), 1u) << run.err;
    EXPECT_TRUE(HasLine(run.err, Path("src/settings.txt") + ":2: error:", c.words)) << run.err;
  }
}

TEST_F(SettingsSourceTest, ASettingGivenTwiceIsAnErrorAtItsSecondLine) {
  WriteValidSource("src");
  // The English and the Hebrew name stand for one setting, so the second line repeats the first
  // although no word is the same.
  Write("src/settings.txt", "rounds: 3\nסיבובים: 4\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("src/settings.txt") + ":2: error:", "given twice")) << run.err;
}

TEST_F(SettingsSourceTest, WithoutSettingsNoSettingsFileIsBuilt) {
  WriteValidSource("src");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  // A failed build could leave no settings.dat either, so success has to be established before the
  // absence of the file means anything.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "out" / "settings.dat"));
}

TEST_F(SettingsSourceTest, CheckReportsABadSettingsFileAsTheGameWouldStop) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  Write("out/settings.dat", Lines({"1", "time", "5"}));
  const ToolRun check = Run({"check", Path("out")});
  EXPECT_EQ(check.status, 1);
  // Both streams are joined because the test does not fix which of them carries the message.
  const std::string messages = check.out + check.err;
  EXPECT_TRUE(HasLine(messages, Path("out/settings.dat") + ":3: error:", "exit status 201"))
      << messages;
}

TEST_F(SettingsSourceTest, TheWrittenSettingsSourceBuildsTheSameSettings) {
  QuizSettings settings;
  // A step of 21 has to be written as seconds that lead back to it: 31 seconds give 20.67, rounded
  // up to 21.
  settings.stepHundredths = 21;
  settings.rounds = 7;
  // The title is held in visual order, so the source text must have it back in reading order, or
  // the build would turn it a second time.
  settings.titleLine = HebrewText(Visual("חידון הקיץ"));
  for (const Language language : {Language::kEnglish, Language::kHebrew}) {
    for (const QuizSettings& s : {QuizSettings{}, settings}) {
      WriteValidSource("src");
      Write("src/settings.txt", SettingsSourceText(s, language));
      const ToolRun run = Run({"build", Path("src"), Path("out")});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(GameReads(Read("out/settings.dat")), s);
    }
  }
}

// A CSV quiz of one table of questions (four subjects, each with a question of each level and
// four answers), then the settings table after an empty row.
std::string QuizCsv(const std::string& settingsRows) {
  std::string csv = "נושא,רמה,שאלה,תשובה\r\n";
  const char* subjects[] = {"ערים", "חיות", "חשבון", "צבעים"};
  for (const char* subject : subjects) {
    for (int level = 1; level <= 4; ++level) {
      // The fourth question takes level 1 again, so the levels run 1, 2, 3, 1 while the four
      // answers stay different.
      csv += std::string(subject) + "," + std::to_string(level == 4 ? 1 : level) + ",שאלה " +
             std::to_string(level) + "?,תשובה " + std::to_string(level) + "\r\n";
    }
  }
  // The rows are fixed: the header is row 1, the 16 questions are rows 2 to 17, the empty row is
  // 18 and the settings header 19. The first setting is thus on row 20, and a test that expects a
  // cell's place relies on this.
  return csv + "\r\nהגדרה,ערך,הסבר\r\n" + settingsRows;
}

TEST_F(SettingsSourceTest, ASettingsTableIsFoundByItsHeaderRow) {
  // Hebrew and English names may be mixed in one table, the third cell may be left out, and a row
  // with neither name nor value is passed over.
  Write("quiz.csv", QuizCsv("זמן,60,שניות\r\nrounds,8\r\n,,a row without a name\r\n"));
  const ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  QuizSettings expected;
  expected.stepHundredths = 40;
  expected.rounds = 8;
  EXPECT_EQ(GameReads(Read("out/settings.dat")), expected);
}

TEST_F(SettingsSourceTest, AWrongValueInASettingsTableIsOneErrorAtItsCell) {
  Write("quiz.csv", QuizCsv("זמן,60\r\nסיבובים,הרבה\r\n"));
  const ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(ErrorLines(run.err).size(), 1u) << run.err;
  // The bad value is in the second settings row, hence row 21, and values stand in column B.
  EXPECT_TRUE(HasLine(
      run.err, Path("quiz.csv") + ": row 21, column B: error:", "a whole number from 1 to 999"))
      << run.err;
}

TEST_F(SettingsSourceTest, ExportWritesTheSettingsSheetThatBuildsTheSameSettingsDat) {
  WriteValidSource("src");
  Write("src/settings.txt", "time: none\nminutes: 35\naddress: school.example\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  for (const std::string file : {"quiz.xlsx", "quiz.ods", "quiz.csv"}) {
    SCOPED_TRACE(file);
    const ToolRun exported = Run({"export", Path("out"), Path(file)});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const ToolRun rebuilt = Run({"build", Path(file), Path("again-" + file)});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    // The files are compared byte by byte, so the export must keep the values and the rebuilt file
    // must also have the same layout.
    EXPECT_EQ(Read("again-" + file + "/settings.dat"), Read("out/settings.dat"));
  }
}

TEST_F(SettingsSourceTest, TemplatesCarryTheSettingsWithTheGamesOwnValues) {
  for (const std::string file : {"template.xlsx", "template.csv"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(Run({"template", Path(file)}).status, 0);
    Diagnostics diagnostics;
    const ContentPack pack = ReadSpreadsheetPack(Path(file), diagnostics);
    // The settings are optional in a pack, so this must stop the test before the next line
    // dereferences them.
    ASSERT_TRUE(pack.settings);
    EXPECT_EQ(*pack.settings, QuizSettings{});
    // The settings rows themselves give no message; the example questions do.
    for (const Diagnostic& d : diagnostics.All()) {
      EXPECT_NE(d.place.sheet, "הגדרות") << d.message;
    }
  }
}

// A quiz app's sheet with a time to answer each question: the quiz takes the longest, rounded
// up to a time the game gives, with one note; the quiz's own settings table wins over it.
TEST_F(SettingsSourceTest, AnAppsTimeColumnGivesTheLongestTimeRoundedUp) {
  struct Case {
    std::string times[2];
    std::string settingsRows;
    int stepHundredths;
    std::string note;
  };
  // The longest time decides: 45 gives step 30 and 31 gives 21. 10 is below the shortest time, so
  // it is raised to 16 seconds, step 11. 240 is above 148, so it becomes no limit, step 0. In the
  // last case the table's 16 seconds beat the column's 45.
  const Case cases[] = {
      {{"20", "45"}, "", 30, "the longest here, 45 seconds, gives every answer 45 seconds"},
      {{"5", "10"}, "", 11, "the longest here, 10 seconds, gives every answer 16 seconds"},
      {{"31", "20"}, "", 21, "the longest here, 31 seconds, gives every answer 31 seconds"},
      {{"240", "20"}, "", 0, "the longest here, 240 seconds, gives every answer no time limit"},
      {{"20", "45"}, "זמן,16\r\n", 11, "so the column is passed over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.times[0] + " " + c.times[1] + " " + c.settingsRows);
    std::string csv = "נושא,רמה,שאלה,תשובה,Time limit (sec)\r\n";
    const char* subjects[] = {"ערים", "חיות", "חשבון", "צבעים"};
    int row = 0;
    for (const char* subject : subjects) {
      for (int level = 1; level <= 4; ++level) {
        // row runs on across the subjects, so the two times alternate over the 16 questions. The
        // longest is the first time in some cases and the second in others, so taking just the
        // first or last row would fail.
        csv += std::string(subject) + "," + std::to_string(level == 4 ? 1 : level) + ",שאלה " +
               std::to_string(level) + "?,תשובה " + std::to_string(level) + "," +
               c.times[row++ % 2] + "\r\n";
      }
    }
    if (!c.settingsRows.empty()) csv += "\r\nהגדרה,ערך\r\n" + c.settingsRows;
    Write("app.csv", csv);
    // Without this, a settings.dat from the case before could stand in for one that this build did
    // not write.
    std::filesystem::remove_all(folder / "out");
    const ToolRun run = Run({"build", Path("app.csv"), Path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(GameReads(Read("out/settings.dat")).stepHundredths, c.stepHundredths);
    EXPECT_TRUE(HasLine(run.err, Path("app.csv") + ": row 1, column E: note:", c.note)) << run.err;
  }
}

// The page's own choice of settings: its settings.txt checked and written over the pack's
// settings.dat; a check answers the pack's settings for the page's form.
TEST_F(SettingsSourceTest, ThePagesChosenSettingsReplaceThePacksOwn) {
  WriteValidSource("src");
  Write("src/settings.txt", "time: 45\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  const std::string checked = CheckRequest(Path("out"), Language::kEnglish);
  // The stored step of 30 is answered in seconds again, as 45, and a setting that the source did
  // not give is answered as "none".
  EXPECT_NE(checked.find("\"settings\":{\"time\":\"45\",\"rounds\":\"none\""), std::string::npos)
      << checked;

  Write("chosen.txt", "time: none\nrounds: 6\n");
  const std::string answer = SettingsRequest(Path("chosen.txt"), Path("out"), Language::kEnglish);
  EXPECT_NE(answer.find("\"status\":0"), std::string::npos) << answer;
  QuizSettings expected;
  expected.stepHundredths = 0;
  expected.rounds = 6;
  EXPECT_EQ(GameReads(Read("out/settings.dat")), expected);

  Write("wrong.txt", "time: 5\n");
  const std::string refused = SettingsRequest(Path("wrong.txt"), Path("out"), Language::kEnglish);
  EXPECT_NE(refused.find("\"status\":1"), std::string::npos) << refused;
  EXPECT_NE(refused.find("wrong.txt:1: error: the answer time"), std::string::npos) << refused;
  // The choice must be checked in full before anything is written: after the refusal the folder
  // still holds the settings of the accepted choice.
  EXPECT_EQ(GameReads(Read("out/settings.dat")), expected) << "a refused choice wrote over it";
}

}  // namespace
}  // namespace himur::content::testing
