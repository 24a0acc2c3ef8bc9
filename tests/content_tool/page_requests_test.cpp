// The page's requests: the same messages, in the same order, and the same .dat bytes as the
// command line gives for the same files, in JSON the page can read.
#include "page/page_requests.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "messages/diagnostics.h"
#include "page/json_text.h"
#include "tool_fixture.h"
#include "zip_bytes.h"

namespace himur::content::testing {
namespace {

using PageRequestsTest = ToolTest;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The messages of the answer, in order: each "line" field's JSON string.
std::vector<std::string> AnsweredLines(const std::string& answer) {
  std::vector<std::string> lines;
  const std::string field = "\"line\":";
  for (size_t at = answer.find(field); at != std::string::npos; at = answer.find(field, at + 1)) {
    const size_t start = at + field.size();
    size_t end = start + 1;
    while (answer[end] != '"') end += answer[end] == '\\' ? 2 : 1;
    lines.push_back(answer.substr(start, end + 1 - start));
  }
  return lines;
}

// In each language the page may ask for, as the command line run in that language prints them
// in the page's wording.
TEST_F(PageRequestsTest, ABuildWithProblemsAnswersTheCommandLinesMessagesInItsOrder) {
  WriteValidSource("src");
  Write("src/subjects/b.txt",
        "title: היסטוריה\n1) מי?\n= é\n2) מה?\n= 1948\n3) איפה?\n= רומא\n"
        "1) מתי?\n= פריז\n");
  Write("src/subjects/c.txt", "title: מדע\n1. מהי בירת צרפת?\n= פריז\n");
  for (const Language language : {Language::kEnglish, Language::kHebrew}) {
    const ToolRun run = Run({"build", Path("src"), Path("out")}, language, Wording::kPage);
    ASSERT_EQ(run.status, 1);
    // Every line but the closing count and "not written".
    std::vector<std::string> expected;
    for (const std::string& line : LinesOf(run.err)) expected.push_back(JsonString(line));
    ASSERT_GE(expected.size(), 5u) << run.err;
    expected.resize(expected.size() - 2);
    const std::string answer = BuildRequest(Path("src"), Path("page-out"), language);
    EXPECT_EQ(AnsweredLines(answer), expected) << answer;
    EXPECT_NE(answer.find("\"status\":1"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("\"files\""), std::string::npos) << answer;
    EXPECT_FALSE(std::filesystem::exists(folder / "page-out"));
  }
}

TEST_F(PageRequestsTest, AGoodBuildWritesTheCommandLinesBytesAndNamesItsFiles) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("out")}).status, 0);
  const std::string answer = BuildRequest(Path("src"), Path("page-out"), Language::kEnglish);
  EXPECT_NE(answer.find("\"status\":0,\"errors\":0,\"warnings\":0,\"messages\":[]"),
            std::string::npos)
      << answer;
  EXPECT_NE(answer.find("\"files\":[\"subject.dat\",\"a.dat\",\"b.dat\",\"c.dat\",\"d.dat\","
                        "\"true.dat\",\"false.dat\",\"time.dat\"]"),
            std::string::npos)
      << answer;
  // What the page words as a summary: 4 topics of 4 questions, and each file's remarks.
  EXPECT_NE(answer.find("\"counts\":{\"topics\":4,\"questions\":16,\"remarks\":[{\"file\":"
                        "\"true.dat\",\"count\":2},{\"file\":\"false.dat\",\"count\":1},"
                        "{\"file\":\"time.dat\",\"count\":1}]}"),
            std::string::npos)
      << answer;
  for (const char* name : {"subject.dat", "a.dat", "d.dat", "true.dat", "time.dat"}) {
    EXPECT_EQ(Read(std::string("page-out/") + name), Read(std::string("out/") + name)) << name;
  }
  // The check of a .dat folder answers with its own messages, as check prints them.
  Write("out/time.dat", "0\r\n");
  const ToolRun check = Run({"check", Path("out")}, Language::kEnglish, Wording::kPage);
  const std::string checked = CheckRequest(Path("out"), Language::kEnglish);
  ASSERT_EQ(AnsweredLines(checked).size(), 1u) << checked;
  EXPECT_EQ(AnsweredLines(checked)[0], JsonString(LinesOf(check.out)[0]));
}

// A spreadsheet with a flood of mistakes: the page lists the lines the command line prints
// (in the page's wording),
// the line that counts those left out included, and counts every error as its closing line.
TEST_F(PageRequestsTest, AFloodOfMistakesIsCutAsTheCommandLineCutsIt) {
  std::string csv = "נושא,רמה,שאלה,תשובה\r\n";
  for (int i = 0; i < 45; ++i) {
    csv += "גאוגרפיה,x,שאלה " + std::to_string(i) + "?,תשובה " + std::to_string(i) + "\r\n";
  }
  Write("flood.csv", csv);
  const ToolRun english = Run({"build", Path("flood.csv"), Path("out")});
  ASSERT_EQ(english.status, 1);
  const std::vector<std::string> printed = LinesOf(english.err);
  ASSERT_GE(printed.size(), 2u);
  const std::string& count = printed[printed.size() - 2];  // "46 error(s), 0 warning(s)"
  const std::string errors = count.substr(0, count.find(' '));
  for (const Language language : {Language::kEnglish, Language::kHebrew}) {
    const ToolRun run = Run({"build", Path("flood.csv"), Path("out")}, language, Wording::kPage);
    std::vector<std::string> expected;
    for (const std::string& line : LinesOf(run.err)) expected.push_back(JsonString(line));
    expected.resize(expected.size() - 2);  // the closing count and "not written"
    ASSERT_LT(expected.size(), 45u) << run.err;
    const std::string answer = BuildRequest(Path("flood.csv"), Path("page-out"), language);
    EXPECT_EQ(AnsweredLines(answer), expected) << answer;
    EXPECT_NE(answer.find("\"errors\":" + errors + ","), std::string::npos) << answer;
  }
  EXPECT_TRUE(
      HasLine(english.err, Path("flood.csv") + ": error: ... and ", "more errors in this file"))
      << english.err;
}

// The preview's screens carry what the page captions them with, and the lines on how each
// topic's wrong answers are drawn.
TEST_F(PageRequestsTest, APreviewAnswersEachScreensTopicNumberAndLevel) {
  WriteValidSource("src");
  ASSERT_EQ(BuildRequest(Path("src"), Path("dat"), Language::kEnglish).find("\"status\":0"), 1u);
  const std::string answer =
      PreviewRequest(Path("src"), Path("dat"), Path("pictures"), Language::kHebrew);
  for (const std::string expected : {
           "\"name\":\"b-002\",",
           "\"caption\":{\"kind\":\"question\",\"topic\":\"היסטוריה\",\"number\":2,"
           "\"level\":2}",
           "\"caption\":{\"kind\":\"remark\",\"file\":\"true.dat\",\"number\":2}",
           "\"caption\":{\"kind\":\"offer\",\"number\":1}",
       }) {
    EXPECT_NE(answer.find(expected), std::string::npos) << expected << "\n" << answer;
  }
  const size_t draws = answer.find("\"draws\":[\"");
  ASSERT_NE(draws, std::string::npos) << answer;
  EXPECT_NE(answer.find("גאוגרפיה", draws), std::string::npos) << answer;
}

TEST(JsonTextTest, StringsEscapeQuotesBackslashesAndControlBytes) {
  EXPECT_EQ(JsonString("a\"b\\c\nd\x01 שלום"), "\"a\\\"b\\\\c\\u000ad\\u0001 שלום\"");
  EXPECT_EQ(JsonObject({{"a", "1"}, {"b", JsonArray({"2", JsonString("x")})}}),
            "{\"a\":1,\"b\":[2,\"x\"]}");
}

// A chosen zip is unpacked by the tool's zip reader: only the entries a quiz is read from,
// the first of two of one name, none whose name leads outside its folder; those passed over
// are counted in one note.
TEST_F(PageRequestsTest, AZipIsUnpackedWithinItsFolderWithANoteOfWhatWasPassedOver) {
  using himur::testing::ZipBytes;
  std::string deep = "quiz/subjects/";
  for (int level = 0; level < 16; ++level) deep += "d/";
  deep += "x.txt";
  Write("chosen.zip", ZipBytes({{"quiz/subjects/a.txt", {{"first"}}},
                                {"quiz/remarks/true.txt", {{"right"}}},
                                {"quiz/subjects/a.txt", {{"second"}}},
                                {"../subjects/outside.txt", {{"x"}}},
                                {"/quiz/subjects/absolute.txt", {{"x"}}},
                                {"quiz/./subjects/dotted.txt", {{"x"}}},
                                {"quiz/pack/subject.dat", {{"4"}}},
                                {"quiz/readme.md", {{"not read"}}},
                                {deep, {{"too deep"}}},
                                {"__MACOSX/quiz/subjects/._a.txt", {{"fork"}}}}));
  const std::string answer =
      UnzipRequest(Path("chosen.zip"), "chosen.zip", Path("unzipped"), Language::kEnglish);
  EXPECT_NE(answer.find("\"files\":[\"quiz/subjects/a.txt\",\"quiz/remarks/true.txt\","
                        "\"quiz/pack/subject.dat\"]"),
            std::string::npos)
      << answer;
  EXPECT_EQ(AnsweredLines(answer),
            std::vector<std::string>{
                JsonString("chosen.zip: note: 5 entries of the zip were passed over: their names "
                           "lead outside its folder, lie more than 15 folders deep or repeat an "
                           "earlier entry's")});
  EXPECT_EQ(Read("unzipped/quiz/subjects/a.txt"), "first");
  EXPECT_FALSE(std::filesystem::exists(folder / "unzipped/quiz/readme.md"));
  EXPECT_FALSE(std::filesystem::exists(folder / "subjects"));
}

// The zip's limits are the spreadsheets': an entry that declares more than a content file may
// hold is refused before it is inflated.
TEST_F(PageRequestsTest, AZipEntryBeyondTheLimitIsAnError) {
  using himur::testing::ZipBytes;
  Write("big.zip", ZipBytes({{"quiz/subjects/a.txt", {{"x"}}, true, uint64_t{1} << 30}}));
  const std::string answer =
      UnzipRequest(Path("big.zip"), "big.zip", Path("unzipped"), Language::kEnglish);
  EXPECT_NE(answer.find("\"status\":1"), std::string::npos) << answer;
  EXPECT_NE(answer.find("quiz/subjects/a.txt inside it is too large"), std::string::npos) << answer;
  EXPECT_NE(
      answer.find("\"problem\":{\"kind\":\"entryTooLarge\",\"entry\":\"quiz/subjects/a.txt\"}"),
      std::string::npos)
      << answer;
}

}  // namespace
}  // namespace himur::content::testing
