// The font conversions: each character an author is likely to type becomes the one the game
// has, niqqud is removed, and the one note per file lists the lines by kind.
#include "visual/font_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace himur::content {
namespace {

struct ConversionCase {
  const char* typed;
  const char* converted;
  Conversion kind;
};

const ConversionCase kConversions[] = {
    {"בית־ספר", "בית-ספר", Conversion::kMaqaf},
    {"צה״ל", "צה\"ל", Conversion::kGershayim},
    {"ג׳ירפה", "ג'ירפה", Conversion::kGeresh},
    {"“שלום” „כאן“", "\"שלום\" \"כאן\"", Conversion::kDoubleQuotes},
    {"‘א’", "'א'", Conversion::kSingleQuotes},
    {"1948 – 1967 — סוף", "1948 - 1967 - סוף", Conversion::kDash},
    {"א\tב", "א ב", Conversion::kTab},
    {"10\u00A0ק\"מ", "10 ק\"מ", Conversion::kNoBreakSpace},
    {"ועוד…", "ועוד...", Conversion::kEllipsis},
    {"כמה זה 3×4?", "כמה זה 3·4?", Conversion::kTimes},
    {"כמה זה 3⋅4?", "כמה זה 3·4?", Conversion::kTimes},
    {"פתרו: 7 − 9", "פתרו: 7 - 9", Conversion::kMinus},
    {"שָׁלוֹם", "שלום", Conversion::kPointsRemoved},
    {"בְּרֵאשִׁ֖ית", "בראשית", Conversion::kPointsRemoved},  // cantillation too
};

TEST(FontConversionTest, TypedCharactersBecomeTheOnesTheFontHas) {
  for (const auto& c : kConversions) {
    const ConvertedText text = ConvertToFontCharacters(c.typed);
    EXPECT_EQ(text.utf8, c.converted) << c.typed;
    EXPECT_EQ(text.done, std::vector<Conversion>{c.kind}) << c.typed;
  }
}

TEST(FontConversionTest, OtherCharactersAndPunctuationAmongThePointsAreLeftAlone) {
  // Sof pasuq and paseq are punctuation, not points: the CP862 conversion judges them.
  for (const char* text : {"café", "א׃", "א׀ב", "plain", "\xFF"}) {
    const ConvertedText converted = ConvertToFontCharacters(text);
    EXPECT_EQ(converted.utf8, text);
    EXPECT_TRUE(converted.done.empty()) << text;
  }
}

TEST(FontConversionTest, TheNoteListsEveryKindWithItsLines) {
  ConversionNotes notes;
  EXPECT_TRUE(notes.Empty());
  notes.Add({Conversion::kMaqaf}, 7);
  notes.Add({Conversion::kMaqaf, Conversion::kPointsRemoved}, 3);
  notes.Add({Conversion::kMaqaf}, 3);
  for (int line = 20; line < 30; ++line) notes.Add({Conversion::kEllipsis}, line);
  EXPECT_EQ(notes.FirstPosition(), 3);
  EXPECT_EQ(notes.Note().In(Language::kEnglish),
            "converted for the game's font: maqaf (\u05BE) to \"-\" on lines 7 and 3; ellipsis "
            "(\u2026) to \"...\" on lines 20, 21, 22, 23, 24, 25, 26, 27 and 2 more; niqqud and "
            "cantillation marks removed on line 3");
}

}  // namespace
}  // namespace himur::content
