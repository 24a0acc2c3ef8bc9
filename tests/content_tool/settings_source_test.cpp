// A quiz's settings in its sources: settings.txt with names and values in English and Hebrew,
// each wrong value one error at its line, the settings.dat the game reads back, check and show
// of a built folder, and a source folder without settings building no settings.dat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/settings_file.h"
#include "rules/quiz_settings_entries.h"
#include "screen/banner_texts.h"
#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {

using SettingsSourceTest = ToolTest;

std::string Visual(const char* reading) {
  Diagnostics unused;
  return ToVisualCp862(reading, {}, "text", unused);
}

QuizSettings GameReads(const std::string& bytes) {
  const SettingsFile file("settings.dat", bytes);
  EXPECT_FALSE(file.CountError());
  EXPECT_FALSE(file.Failure()) << file.Failure()->Describe();
  return file.Settings();
}

TEST_F(SettingsSourceTest, EachSettingByItsEnglishOrHebrewName) {
  struct Case {
    std::string line;
    QuizSettings expected;
  };
  auto with = [](auto change) {
    QuizSettings s;
    change(s);
    return s;
  };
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
    const ToolRun run = Run({"build", Path("src"), Path("out-" + std::to_string(&c - cases))});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> errors = ErrorLines(run.err);
    ASSERT_EQ(errors.size(), 1u) << run.err;
    EXPECT_TRUE(HasLine(run.err, Path("src/settings.txt") + ":2: error:", c.words)) << run.err;
  }
}

TEST_F(SettingsSourceTest, ASettingGivenTwiceIsAnErrorAtItsSecondLine) {
  WriteValidSource("src");
  Write("src/settings.txt", "rounds: 3\nסיבובים: 4\n");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("src/settings.txt") + ":2: error:", "given twice")) << run.err;
}

TEST_F(SettingsSourceTest, WithoutSettingsNoSettingsFileIsBuilt) {
  WriteValidSource("src");
  const ToolRun run = Run({"build", Path("src"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "out" / "settings.dat"));
}

TEST_F(SettingsSourceTest, CheckReportsABadSettingsFileAsTheGameWouldStop) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  Write("out/settings.dat", Lines({"1", "time", "5"}));
  const ToolRun check = Run({"check", Path("out")});
  EXPECT_EQ(check.status, 1);
  const std::string messages = check.out + check.err;
  EXPECT_TRUE(HasLine(messages, Path("out/settings.dat") + ":3: error:", "exit status 201"))
      << messages;
}

TEST_F(SettingsSourceTest, TheWrittenSettingsSourceBuildsTheSameSettings) {
  QuizSettings settings;
  settings.stepHundredths = 21;
  settings.rounds = 7;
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

}  // namespace
}  // namespace himur::content::testing
