// The catalogs' tool: .po files read with their flags, references and escapes, the check that
// names every message without a usable translation, and the table the library compiles in.
#include "catalog_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog_source.h"
#include "po_file.h"

namespace himur::po {
namespace {

std::vector<PoEntry> Read(const std::string& text) {
  std::string problem;
  auto entries = ReadPo(text, "he.po", problem);
  EXPECT_TRUE(entries.has_value()) << problem;
  return entries.value_or(std::vector<PoEntry>{});
}

TEST(PoFileTest, EntriesAreReadWithTheirFlagsReferencesAndEscapes) {
  const std::vector<PoEntry> entries = Read(
      "# a translator's comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#: tools/a.cpp tools/b.cpp\n"
      "#, fuzzy, no-c-format\n"
      "msgid \"\"\n"
      "\"usage: {1}\\n\"\n"
      "\"  \\\"quoted\\\"\\tand \\\\ \\327\\251\"\n"
      "msgstr \"שימוש: {1}\\n\"\n"
      "\n"
      "#~ msgid \"gone\"\n"
      "#~ msgstr \"הלך\"\n"
      "msgid \"error\"\n"
      "msgstr \"שגיאה\"\n");
  ASSERT_EQ(entries.size(), 2u);  // the header and the obsolete entry are left out
  EXPECT_EQ(entries[0].english, "usage: {1}\n  \"quoted\"\tand \\ ש");
  EXPECT_EQ(entries[0].translation, "שימוש: {1}\n");
  EXPECT_TRUE(entries[0].fuzzy);
  EXPECT_EQ(entries[0].references, (std::vector<std::string>{"tools/a.cpp", "tools/b.cpp"}));
  EXPECT_EQ(entries[0].line, 8);
  EXPECT_EQ(entries[1].english, "error");
  EXPECT_FALSE(entries[1].fuzzy);
  EXPECT_EQ(entries[1].line, 15);
  EXPECT_EQ(PoQuoted(entries[0].english), "\"usage: {1}\\n  \\\"quoted\\\"\\tand \\\\ ש\"");
}

TEST(PoFileTest, ALineThatDoesNotReadIsNamedWithItsLine) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b\nc\"\n", "he.po:2: not a string in double quotes with C escapes"},
      {"msgid \"a\"\n\nmsgstr \"b\"\n", "he.po:1: a msgid without its msgstr"},
      {"msgstr \"b\"\n", "he.po:1: a msgstr without its msgid"},
      {"msgid \"a\"\nmsgid_plural \"as\"\n", "he.po:2: contexts and plural forms are not used"},
      {"msgid \"a\" x\nmsgstr \"b\"\n", "he.po:1: not a string"},
      {"msgid \"a\\q\"\nmsgstr \"b\"\n", "he.po:1: not a string"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", "he.po:4: a second entry for"},
      {"msgid \"a\"\nmsgstr \"b\"\nbogus\n", "he.po:3: not a line of a .po file"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(ReadPo(c.text, "he.po", problem).has_value()) << c.text;
    EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
  }
}

TEST(CatalogCheckTest, EveryMessageWithoutAUsableTranslationIsNamed) {
  const std::vector<PoEntry> extracted = Read(
      "#: tools/content/a.cpp\nmsgid \"done\"\nmsgstr \"\"\n\n"
      "#: tools/content/b.cpp\nmsgid \"new {1}\"\nmsgstr \"\"\n\n"
      "msgid \"empty\"\nmsgstr \"\"\n\n"
      "msgid \"guessed\"\nmsgstr \"\"\n\n"
      "msgid \"row {1} of {2}\"\nmsgstr \"\"\n\n"
      "msgid \"{2} before {1}\"\nmsgstr \"\"\n");
  const std::vector<PoEntry> translation = Read(
      "msgid \"done\"\nmsgstr \"נעשה\"\n\n"                         // line 1
      "msgid \"empty\"\nmsgstr \"\"\n\n"                            // line 4
      "#, fuzzy\nmsgid \"guessed\"\nmsgstr \"ניחוש\"\n\n"           // line 8
      "msgid \"row {1} of {2}\"\nmsgstr \"שורה {1} מתוך {3}\"\n\n"  // line 11
      "msgid \"{2} before {1}\"\nmsgstr \"{1} אחרי {2}\"\n\n"       // line 14: reordered
      "msgid \"old\"\nmsgstr \"ישן\"\n");                           // line 17
  EXPECT_EQ(CatalogProblems(extracted, translation, "po/he.po"),
            (std::vector<std::string>{
                "po/he.po: no entry for \"new {1}\" (used at tools/content/b.cpp)",
                "po/he.po:4: not translated: \"empty\"",
                "po/he.po:8: fuzzy (a guess to check; remove the flag when it is right): "
                "\"guessed\"",
                "po/he.po:11: the translation holds the placeholders {1}, {3}, the English {1}, "
                "{2}: \"row {1} of {2}\"",
                "po/he.po:17: no longer a message of the code (remove it): \"old\"",
            }));
}

TEST(CatalogSourceTest, TheTableHoldsTheUsableEntriesSortedAndEscaped) {
  const std::vector<PoEntry> entries = Read(
      "msgid \"warning\"\nmsgstr \"אזהרה\"\n\n"
      "msgid \"error \\\"{1}\\\"\\n\"\nmsgstr \"e\\\\\"\n\n"
      "#, fuzzy\nmsgid \"guessed\"\nmsgstr \"ניחוש\"\n\n"
      "msgid \"empty\"\nmsgstr \"\"\n");
  const std::string source = CatalogSource(entries, "HebrewCatalog", "po/he.po");
  const size_t error = source.find("{\"error \\042{1}\\042\\012\",\n     \"e\\134\"},");
  const size_t warning = source.find("{\"warning\",\n     \"\\327\\220\\327\\226");
  EXPECT_NE(error, std::string::npos) << source;
  EXPECT_NE(warning, std::string::npos) << source;
  EXPECT_LT(error, warning);  // by the bytes of the English
  EXPECT_EQ(source.find("guessed"), std::string::npos);
  EXPECT_EQ(source.find("empty"), std::string::npos);
  EXPECT_NE(source.find("std::span<const CatalogEntry> HebrewCatalog() {\n  return kEntries;"),
            std::string::npos);
  EXPECT_NE(CatalogSource({}, "HebrewCatalog", "po/he.po")
                .find("std::span<const CatalogEntry> HebrewCatalog() {\n  return {};"),
            std::string::npos);
}

}  // namespace
}  // namespace himur::po
