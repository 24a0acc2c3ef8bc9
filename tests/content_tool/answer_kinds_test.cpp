// The warning for a subject whose answers mix kinds: which mixtures it names, which answers
// it says stand out, and the answers it leaves alone.
#include "rules/answer_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "visual/visual_text.h"

namespace himur::content {
namespace {

struct KindCase {
  const char* what;
  std::vector<const char*> answers;  // reading order
  const char* standsOut;             // part of the warning; nullptr: no warning
};

const KindCase kCases[] = {
    {"capitals only", {"פריז", "רומא", "ניו דלהי", "תל אביב-יפו"}, nullptr},
    {"numbers only, with signs", {"1948", "-5", "3.14", "10%", "1:3", "1,000"}, nullptr},
    {"a year among capitals", {"פריז", "רומא", "מדריד", "1948"}, "1 number: \"1948\""},
    {"a word among numbers", {"12", "15", "7", "שבע"}, "1 answer in Hebrew words: \"שבע\""},
    {"Latin letters among Hebrew words",
     {"פריז", "רומא", "מדריד", "DNA"},
     "1 answer in Latin letters: \"DNA\""},
    {"numbers with units are not judged", {"5 ק\"מ", "H2O", "פריז", "רומא"}, nullptr},
    {"the same answer twice counts once",
     {"1948", "1948", "1948", "פריז", "רומא"},
     "beside 2 answers in Hebrew words stand 1 number:"},
};

TEST(AnswerKindsTest, MixedKindsAreNamedOnceWithTheAnswersThatStandOut) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PackQuestionFile file{"a.dat", {"a.txt", 3}, {}};
    Diagnostics diagnostics;
    for (const char* answer : c.answers) {
      file.questions.push_back(
          {1, {"?", {}}, {ToVisualCp862(answer, {}, "answer", diagnostics), {}}});
    }
    ASSERT_EQ(diagnostics.All().size(), 0u);
    CheckAnswerKinds(file, diagnostics);
    if (c.standsOut == nullptr) {
      EXPECT_EQ(diagnostics.All().size(), 0u);
      continue;
    }
    ASSERT_EQ(diagnostics.All().size(), 1u);
    const Diagnostic& warning = diagnostics.All()[0];
    EXPECT_TRUE(warning.severity == Severity::kWarning && warning.place.file == "a.txt" &&
                warning.place.line == 3);
    EXPECT_NE(diagnostics.All()[0].message.find(c.standsOut), std::string::npos)
        << diagnostics.All()[0].message;
  }
}

}  // namespace
}  // namespace himur::content
