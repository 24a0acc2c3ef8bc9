// The page's wording of the messages: its entries held to the code's messages, and every
// message the page may show held to a teacher's words.
#include "page_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "po_file.h"

namespace himur::po {
namespace {

TEST(PageCheckTest, FileWordsAreFoundOutsideQuotesOnly) {
  const struct {
    const char* text;
    const char* language;
    std::vector<std::string> found;
  } cases[] = {
      {"not UTF-8: save the file as UTF-8", "en", {"an encoding"}},
      {"save the file again as \"CSV UTF-8\"", "en", {}},
      {"a name there is lower-case letters, followed by \"animals.dat\"", "en", {}},
      {"true.dat gets the sample pack's remarks",
       "en",
       {"a file of the game by its ending", "a pack (a quiz)"}},
      {"an extra wrong answer of the subject", "en", {"a subject (a topic)"}},
      // "subject" is the English's; the Hebrew page says נושא.
      {"תשובה שגויה נוספת של הנושא", "he", {}},
      {"אותיות ASCII קטנות", "he", {"a character set"}},
      {"הגיליון מכיל יותר מ-4 MiB", "he", {"a binary unit"}},
      {"הקובץ בקידוד UTF-8", "he", {"an encoding"}},
      // The gershayim of ש"ח is not a quote: what follows it is read.
      {"כתבו ש\"ח, ובחבילה CP862", "he", {"the game's code page", "a pack (a quiz)"}},
      {"כתבו ש\"ח במקום \"₪\"", "he", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileWordsIn(c.text, c.language), c.found) << c.text;
  }
}

PoEntry Entry(const std::string& english, const std::string& translation,
              std::vector<std::string> references = {"tools/content/sheets/a.cpp"}, int line = 0) {
  return {english, translation, false, std::move(references), line};
}

TEST(PageCheckTest, EveryMessageThePageShowsIsInATeachersWords) {
  const std::vector<PoEntry> extracted = {
      Entry("{1} gets the sample pack's remarks ({2})", ""),
      Entry("the question file {1}", ""),
      Entry("not UTF-8", ""),
      Entry("usage: himur-content build SRC OUT", "", {"tools/content/cli/commands.cpp"}),
      Entry("row {1}", ""),
  };
  const std::vector<PoEntry> commandLine = {
      Entry("{1} gets the sample pack's remarks ({2})", "{1} מקבל את ההערות של חבילת הדוגמה ({2})"),
      Entry("the question file {1}", "קובץ השאלות {1}"),
      Entry("not UTF-8", "אינו UTF-8"),
      Entry("usage: himur-content build SRC OUT", "שימוש: himur-content build SRC OUT"),
      Entry("row {1}", "שורה {1}"),
  };
  const std::vector<PoEntry> page = {
      // A value that names a file may be left out.
      Entry("{1} gets the sample pack's remarks ({2})", "החידון מקבל את ההערות של חידון הדוגמה", {},
            7),
      Entry("the question file {1}", "קובץ השאלות {1} {3}", {}, 10),
      Entry("a message the code no longer has", "הודעה", {}, 13),
  };
  EXPECT_EQ(PageCatalogProblems(extracted, &commandLine, page, "page/he.po", "he"),
            (std::vector<std::string>{
                "page/he.po:10: the placeholder {3} is not the English's: \"the question file "
                "{1}\"",
                "page/he.po:13: no longer a message of the code (remove it): \"a message the "
                "code no longer has\"",
                "page/he.po: the page would show the command line's wording, which names an "
                "encoding: \"not UTF-8\" (used at tools/content/sheets/a.cpp)",
            }));
  // In English the command line's wording is the English itself.
  EXPECT_EQ(PageCatalogProblems(extracted, nullptr, {}, "page/en.po", "en"),
            (std::vector<std::string>{
                "page/en.po: the page would show the command line's wording, which names a "
                "pack (a quiz): \"{1} gets the sample pack's remarks ({2})\" (used at "
                "tools/content/sheets/a.cpp)",
                "page/en.po: the page would show the command line's wording, which names an "
                "encoding: \"not UTF-8\" (used at tools/content/sheets/a.cpp)",
            }));
}

}  // namespace
}  // namespace himur::po
