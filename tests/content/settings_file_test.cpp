// settings.dat: each setting and its values, each wrong value reported at its line with its
// code, and a folder without the file giving the game's own settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/content_files.h"
#include "content_lines.h"
#include "game_fixture.h"
#include "platform/program_stop.h"
#include "screen/banner_texts.h"
#include "text/cp862.h"

namespace himur::testing {
namespace {

// Runs the settings reader on a file written for each case. Read turns a ProgramStop into a value,
// so that a table of cases can check good and bad files in one loop.
class SettingsFileTest : public GameTest {
 protected:
  // The settings read from a folder holding `bytes` as settings.dat, or the stop it caused.
  QuizSettings Read(const std::string& bytes, std::optional<ProgramStop>& stop) {
    WriteContentFile("settings.dat", bytes);
    // A new reader for each call, so no case can depend on what an earlier one left in it.
    ContentFiles content(platform, folder);
    try {
      return content.ReadSettings();
    } catch (const ProgramStop& s) {
      // A stop also returns default settings, which are a valid result too, so callers must look
      // at `stop` before the settings. It is not cleared here on success; each caller passes an
      // empty one.
      stop = s;
      return {};
    }
  }
};

TEST_F(SettingsFileTest, NoFileGivesTheGamesOwnSettings) {
  ContentFiles content(platform, folder);
  const QuizSettings read = content.ReadSettings();
  // Equality with QuizSettings{} would hold whatever the defaults were, so the lines after it pin
  // each default to its value.
  EXPECT_EQ(read, QuizSettings{});
  EXPECT_EQ(read.stepHundredths, 11);
  EXPECT_EQ(read.rounds, 0);
  EXPECT_EQ(read.minutes, 0);
  EXPECT_EQ(read.titleLine, kTitleLine);
  EXPECT_EQ(read.webAddressLine, kWebAddressLine);
}

TEST_F(SettingsFileTest, EachSettingAndItsValues) {
  const HebrewText title = Cp862("ג'ףותיכ לש ןודיח");
  struct Case {
    std::string bytes;
    QuizSettings expected;
  };
  // Builds an expected result from the defaults with one change, so the comparison also fails when
  // a setting spills over into another field.
  auto with = [](auto change) {
    QuizSettings s;
    change(s);
    return s;
  };
  // The first line of a file counts its records, and each record is a name line and a value line.
  // Values sit at the edges of what is accepted: 99 for time, 999 for rounds, 47 bytes for a
  // title; the next test takes 100, 1000 and 48.
  const Case cases[] = {
      {Lines({"0"}), {}},
      {Lines({"1", "time", "11"}), {}},
      {Lines({"1", "time", "20"}), with([](QuizSettings& s) { s.stepHundredths = 20; })},
      {Lines({"1", "time", "99"}), with([](QuizSettings& s) { s.stepHundredths = 99; })},
      {Lines({"1", "time", "0"}), with([](QuizSettings& s) { s.stepHundredths = 0; })},
      {Lines({"1", "rounds", "1"}), with([](QuizSettings& s) { s.rounds = 1; })},
      {Lines({"1", "rounds", "999 rounds at most"}), with([](QuizSettings& s) { s.rounds = 999; })},
      {Lines({"1", "minutes", "40"}), with([](QuizSettings& s) { s.minutes = 40; })},
      {Lines({"1", "rounds", "0"}), {}},
      {Lines({"1", "title", std::string(title.view())}),
       with([&](QuizSettings& s) { s.titleLine = title; })},
      {Lines({"1", "title", std::string(47, '\x80')}),
       with([](QuizSettings& s) { s.titleLine = HebrewText(std::string(47, '\x80')); })},
      {Lines({"1", "address", "https://school.example/class-7/"}), with([](QuizSettings& s) {
         s.webAddressLine = HebrewText("https://school.example/class-7/");
       })},
      {Lines({"3", "minutes", "30", "time", "40", "rounds", "5"}), with([](QuizSettings& s) {
         // Three records make six lines after the count, and the names come in no fixed order.
         s.minutes = 30;
         s.stepHundredths = 40;
         s.rounds = 5;
       })},
      // Records after the counted ones are never read.
      {Lines({"1", "rounds", "4", "nonsense", "x"}), with([](QuizSettings& s) { s.rounds = 4; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::optional<ProgramStop> stop;
    const QuizSettings read = Read(c.bytes, stop);
    // Must come before the comparison: a stopped read returns defaults, which would pass for the
    // cases that expect them. The streamed text is evaluated only on failure, when `stop` does
    // hold a value.
    ASSERT_FALSE(stop) << stop->standardError;
    EXPECT_EQ(read, c.expected);
  }
}

// A name or text of the wrong form gives 106, a number or length out of range 201. So "long" is
// 106, while 40000, a number too large for 16 bits, is 201.
TEST_F(SettingsFileTest, EachWrongValueIsOneErrorAtItsLine) {
  struct Case {
    std::string bytes;
    int code;
    int line;
    std::string words;  // a piece of the plain-words report
  };
  const Case cases[] = {
      {Lines({"1", "time", "10"}), 201, 3, "11..99, or 0 for no answer time"},
      {Lines({"1", "time", "100"}), 201, 3, "not allowed"},
      {Lines({"1", "time", "-1"}), 201, 3, "not allowed"},
      {Lines({"1", "time", "long"}), 106, 3, "\"long\" is not a number"},
      {Lines({"1", "time", "40000"}), 201, 3, "outside -32768..32767"},
      {Lines({"1", "rounds", "1000"}), 201, 3, "1..999, or 0 for no limit"},
      {Lines({"1", "minutes", "-5"}), 201, 3, "not allowed"},
      {Lines({"2", "rounds", "3", "colour", "4"}), 106, 4, "\"colour\" is no setting"},
      {Lines({"2", "rounds", "3", "rounds", "4"}), 106, 4, "given twice"},
      {Lines({"1", "title", std::string(48, '\x80')}), 201, 3, "48 bytes long"},
      {Lines({"1", "title", ""}), 201, 3, "0 bytes long"},
      {Lines({"1", "title", "\x9B"}), 106, 3, "may not hold"},
      {Lines({"1", "address", std::string(33, 'a')}), 201, 3, "1 to 32 bytes"},
      {Lines({"1", "address", "\x80"}), 106, 3, "printable ASCII"},
      {Lines({"x"}), 106, 1, "not a number"},
      {Lines({"-1"}), 201, 1, "negative"},
      // A count larger than the records present reads an empty name.
      {Lines({"2", "rounds", "3"}), 106, 4, "is no setting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::optional<ProgramStop> stop;
    Read(c.bytes, stop);
    // Ends the test if nothing stopped, since the checks below dereference `stop`.
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->status, c.code);
    // Twenty characters are "Runtime error " (14), a code of three digits and " at" (3); the
    // address after them is left unchecked.
    EXPECT_EQ(stop->standardOutput.substr(0, 20),
              "Runtime error " + std::to_string(c.code) + " at");
    EXPECT_NE(stop->standardError.find("settings.dat, line " + std::to_string(c.line) + ":"),
              std::string::npos)
        << stop->standardError;
    EXPECT_NE(stop->standardError.find(c.words), std::string::npos) << stop->standardError;
  }
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadStopsTheGame) {
  // A folder under the file's name exists but cannot be read as a file, which must not be taken
  // for a missing file and its default settings.
  std::filesystem::create_directory(folder / "settings.dat");
  ContentFiles content(platform, folder);
  try {
    content.ReadSettings();
    FAIL() << "a settings.dat that is a folder was taken for no settings";
  } catch (const ProgramStop& stop) {
    // Only a failing status is required here, not a particular code.
    EXPECT_NE(stop.status, 0);
  }
}

}  // namespace
}  // namespace himur::testing
