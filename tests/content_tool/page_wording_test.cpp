// The page's wording: a teacher's quiz with the mistakes she makes gives, in the page, the
// command line's messages at the same places, in words that name no file format or encoding;
// the command line keeps its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "messages/diagnostics.h"
#include "page/page_requests.h"
#include "page_check.h"
#include "tool_fixture.h"

namespace himur::content::testing {
namespace {

using PageWordingTest = ToolTest;

// A message of a page answer, or of the command line: its place and severity, and its text.
struct Said {
  std::string at;
  std::string text;
};

// The lines of a JSON answer's "line" fields, unescaped enough to read (\" and \\).
std::vector<std::string> AnsweredLines(const std::string& answer) {
  std::vector<std::string> lines;
  const std::string field = "\"line\":\"";
  for (size_t at = answer.find(field); at != std::string::npos; at = answer.find(field, at)) {
    std::string line;
    for (at += field.size(); answer[at] != '"'; ++at) {
      if (answer[at] == '\\') ++at;
      line += answer[at];
    }
    lines.push_back(line);
  }
  return lines;
}

// Each message line split after its severity word ("FILE:LINE: warning: TEXT"); the
// command line's closing count and "not written" are not messages.
std::vector<Said> Split(const std::string& output, Language language) {
  std::vector<Said> said;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    size_t end = std::string::npos;
    for (const char* severity : {"error", "warning", "note"}) {
      const std::string word = ": " + Message(severity).In(language) + ": ";
      const size_t at = line.find(word);
      if (at != std::string::npos) end = std::min(end, at + word.size());
    }
    if (end == std::string::npos) continue;
    said.push_back({line.substr(0, end), line.substr(end)});
  }
  return said;
}

TEST_F(PageWordingTest, ATeachersMistakesAreToldInHerWordsAtTheCommandLinesPlaces) {
  const std::string header = "נושא,רמה,שאלה,תשובה,תשובה שגויה\r\n";
  // Four topics of one question each at level 1, without remarks: the notes every sheet
  // without remarks gets.
  std::string fourTopics = header;
  for (const char* topic : {"ערים", "נהרות", "הרים", "ימים"}) {
    fourTopics += std::string(topic) + ",1,שאלה על " + topic + "?,כן,לא\r\n";
  }
  Write("no-remarks.csv", fourTopics);
  // Saved by an old program in Windows-1255: "נושא,שאלה,תשובה" and one row.
  Write("old-program.csv",
        "\xF0\xE5\xF9\xE0,\xF9\xE0\xEC\xE4,\xFA\xF9\xE5\xE1\xE4\r\n\xF2\xF8\xE9\xED,\xEE\xE4\xE9 "
        "\xE1\xE9\xF8\xFA \xF6\xF8\xF4\xFA?,\xF4\xF8\xE9\xE6\r\n");
  // Two topics, a character the font lacks, and a name in the file column a sheet cannot use.
  Write("two-topics.csv",
        "נושא,רמה,שאלה,תשובה,תשובה שגויה,קובץ\r\n"
        "ערים,1,מהי בירת צרפת?,פריז,רומא,Cities.dat\r\n"
        "נהרות,2,איזה נהר ארוך ∞?,הנילוס,הירדן,rivers.dat\r\n");
  // A source folder: a subject file named as a sheet is, and a line of no kind.
  WriteValidSource("src");
  Write("src/subjects/Old Cities.txt", "title: ישן\n");
  Write("src/subjects/a.txt", Read("src/subjects/a.txt") + "שורה בלי סימן\n");

  for (const char* quiz : {"no-remarks.csv", "old-program.csv", "two-topics.csv", "src"}) {
    for (const Language language : {Language::kEnglish, Language::kHebrew}) {
      const char* code = language == Language::kHebrew ? "he" : "en";
      SCOPED_TRACE(std::string(quiz) + " in " + code);
      const ToolRun run = Run({"build", Path(quiz), Path("out")}, language);
      const std::vector<Said> command = Split(run.err, language);
      std::string answered;
      for (const auto& line : AnsweredLines(BuildRequest(Path(quiz), Path("page-out"), language))) {
        answered += line + "\n";
      }
      const std::vector<Said> page = Split(answered, language);
      ASSERT_EQ(page.size(), command.size()) << run.err;
      ASSERT_FALSE(page.empty());
      size_t reworded = 0;
      for (size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(page[i].at, command[i].at);
        EXPECT_EQ(himur::po::FileWordsIn(page[i].text, code), std::vector<std::string>{})
            << page[i].text;
        reworded += page[i].text != command[i].text;
      }
      // Each quiz meets at least one message the command line words with a file or a format.
      EXPECT_GT(reworded, 0u) << run.err;
      std::filesystem::remove_all(folder / "page-out");
    }
  }
}

}  // namespace
}  // namespace himur::content::testing
