// The bidi reordering and CP862 conversion of single lines: reading order to the bytes the
// game draws, the characters refused, and the way back for the show command.
#include "visual/visual_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "tool_fixture.h"
#include "visual/cp862_table.h"

namespace himur::content {
namespace {

struct BidiCase {
  const char* what;
  const char* reading;  // as the author types it
  const char* visual;   // as the game stores and draws it, left to right
};

// Visual strings are written left to right as they stand on screen.
const BidiCase kBidiCases[] = {
    {"Hebrew with a year", "בשנת 1948", "1948 תנשב"},
    {"Hebrew with digits inside", "בין 3 ל-7 ימים", "םימי 7-ל 3 ןיב"},
    {"question mark at the end", "מהי בירת צרפת?", "?תפרצ תריב יהמ"},
    {"parentheses around Hebrew", "הנילוס (מצרים)", "(םירצמ) סולינה"},
    {"parentheses around a number", "קום המדינה (1948)", "(1948) הנידמה םוק"},
    {"parentheses in the middle", "א (ב) ג", "ג (ב) א"},
    {"Latin word with a question mark", "מהו DNA?", "?DNA והמ"},
    {"Latin word in parentheses", "השפה (Python) קלה", "הלק (Python) הפשה"},
    {"Latin words with a space", "העיר New York גדולה", "הלודג New York ריעה"},
    {"Hebrew prefix on a Latin word", "מבנה ה-DNA", "DNA-ה הנבמ"},
    {"number with a comma", "1,000 שקלים", "םילקש 1,000"},
    {"number with a decimal point", "פאי הוא 3.14", "3.14 אוה יאפ"},
    {"number with a minus sign", "הטמפרטורה -5 מעלות", "תולעמ -5 הרוטרפמטה"},
    {"number with a percent sign", "50% מהכיתה", "התיכהמ 50%"},
    {"digits only", "1,000,000", "1,000,000"},
    {"Latin only", "Albert Einstein", "Albert Einstein"},
};

// A line converted as the build converts it, with its problem when it was refused.
struct Converted {
  std::string bytes;
  std::optional<std::string> problem;
};

Converted Convert(std::string_view reading) {
  Diagnostics diagnostics;
  Converted line{ToVisualCp862(reading, {}, "text", diagnostics), std::nullopt};
  if (!diagnostics.All().empty()) line.problem = diagnostics.All()[0].message;
  return line;
}

std::u32string U32(const char* utf8) {
  return *DecodeUtf8(utf8);
}

TEST(BidiTest, ReadingOrderBecomesVisualOrder) {
  for (const auto& c : kBidiCases) {
    EXPECT_EQ(EncodeUtf8(LogicalToVisual(U32(c.reading))), c.visual) << c.what;
  }
}

TEST(BidiTest, VisualOrderReadsBackAsTyped) {
  for (const auto& c : kBidiCases) {
    EXPECT_EQ(EncodeUtf8(ScreenReading(U32(c.visual))), c.reading) << c.what;
  }
}

TEST(BidiTest, ShowOfBuiltBytesGivesTheSourceBack) {
  for (const auto& c : kBidiCases) {
    const Converted line = Convert(c.reading);
    ASSERT_FALSE(line.problem) << c.what << ": " << *line.problem;
    EXPECT_EQ(ToReadingUtf8(line.bytes), c.reading) << c.what;
  }
}

// Formulas and other left-to-right runs inside Hebrew: typed text -> what the screen shows,
// left to right. The screen must read as typed (the next test).
const BidiCase kRunCases[] = {
    {"brackets after a minus", "כמה זה 100-(20+30)?", "?100-(20+30) הז המכ"},
    {"times after brackets", "כמה זה (3+4)x2?", "?(3+4)x2 הז המכ"},
    {"brackets after times", "כמה זה 3*(2+5)?", "?3*(2+5) הז המכ"},
    {"a formula with letters", "מהו H2O?", "?H2O והמ"},
    {"an equation with a negative number", "פתרו: a-5=-2", "a-5=-2 :ורתפ"},
    {"a negative number alone", "-5", "-5"},
    {"a negative number after a word", "המספר -5 שלילי", "ילילש -5 רפסמה"},
    {"a decimal fraction and a full stop", "פאי הוא 3.14.", ".3.14 אוה יאפ"},
    {"a percentage", "הנחה של 10% בלבד", "דבלב 10% לש החנה"},
    {"odds", "הסיכוי הוא 1:3", "1:3 אוה יוכיסה"},
    {"a formula with spaces", "כמה זה 10 - 3?", "?10 - 3 הז המכ"},
    {"a formula in brackets", "התוצאה (2+2) נכונה", "הנוכנ (2+2) האצותה"},
    {"a Hebrew word in brackets with a number", "(בערך 5) שנים", "םינש (5 ךרעב)"},
    {"a hyphen after a Hebrew prefix", "בין 3 ל-7 ימים", "םימי 7-ל 3 ןיב"},
    {"a hyphen after a Hebrew prefix before Latin", "מבנה ה-DNA", "DNA-ה הנבמ"},
    {"a formula only", "100-(20+30)", "100-(20+30)"},
    {"unclosed bracket", "כמה זה (5+3?", "?5+3) הז המכ"},
    {"a list of numbers", "הסדרה 1, 1, 2, 3, 5, 8", "1, 1, 2, 3, 5, 8 הרדסה"},
    {"Latin words with a comma", "העיר New York, USA", "New York, USA ריעה"},
};

TEST(BidiTest, LeftToRightRunsAreDrawnAsTyped) {
  for (const auto& c : kRunCases) {
    EXPECT_EQ(EncodeUtf8(LogicalToVisual(U32(c.reading))), c.visual) << c.what;
  }
}

TEST(BidiTest, TheScreenReadsLeftToRightRunsAsTyped) {
  for (const auto& c : kRunCases) {
    EXPECT_EQ(EncodeUtf8(ScreenReading(U32(c.visual))), c.reading) << c.what;
  }
}

// Lines ordered by the plain bidi algorithm (as older builds and hand-made files hold them)
// read as a reader reads them: a list placed as right-to-left punctuation reads from the right.
TEST(BidiTest, TheScreenReadsRightToLeftListsFromTheRight) {
  const BidiCase cases[] = {
      {"a list of numbers", "מהו המספר הבא בסדרה 1, 1, 2, 3, 5, 8?",
       "?8 ,5 ,3 ,2 ,1 ,1 הרדסב אבה רפסמה והמ"},
      {"two numbers and a prefix", "מהו הממוצע של 6, 10 ו-17?", "?17-ו 10 ,6 לש עצוממה והמ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeUtf8(ScreenReading(U32(c.visual))), c.reading) << c.what;
  }
}

// Bidi controls order the text and are not stored: an isolate or a mark decides where a
// neutral goes, and the bytes hold only what the font can draw.
TEST(BidiTest, BidiControlsOrderTheTextAndAreLeftOut) {
  const BidiCase cases[] = {
      {"left-to-right mark after a full stop", "סוף DNA.\u200E", "DNA. ףוס"},
      {"right-to-left mark", "\u200Fabc", "abc"},
      {"left-to-right isolate", "מילה \u2066ב-A\u2069 סוף", "ףוס ב-A הלימ"},
      {"first-strong isolate and pop", "\u2068x\u2069 א", "א x"},
      {"override reverses Latin", "\u202Eabc\u202C", "cba"},
  };
  for (const auto& c : cases) {
    const std::u32string visual = LogicalToVisual(U32(c.reading));
    EXPECT_EQ(EncodeUtf8(visual), c.visual) << c.what;
    const Converted line = Convert(c.reading);
    ASSERT_FALSE(line.problem) << c.what << ": " << *line.problem;
    EXPECT_EQ(line.bytes.size(), visual.size()) << c.what;
  }
}

// Where the bidi algorithm maps two readings onto one visual line, the reading shown must at
// least build to the same bytes again.
TEST(BidiTest, AmbiguousVisualLineReadsBackAsAnEquivalentSource) {
  const char* readings[] = {"בשנת 1969 Apollo", "123 abc", "א 1 - 2 ב", "(1) א"};
  for (const char* reading : readings) {
    const Converted built = Convert(reading);
    ASSERT_FALSE(built.problem);
    const Converted rebuilt = Convert(ToReadingUtf8(built.bytes));
    ASSERT_FALSE(rebuilt.problem);
    EXPECT_EQ(rebuilt.bytes, built.bytes) << reading;
  }
}

TEST(Cp862Test, LineBecomesTheGameBytesInVisualOrder) {
  // The last word read is drawn first; the digits keep their order.
  const Converted line = Convert("שלום עולם 2026?");
  ASSERT_FALSE(line.problem);
  EXPECT_EQ(line.bytes, std::string("?2026 \x8D\x8C\x85\x92 \x8D\x85\x8C\x99", 15));
}

TEST(Cp862Test, EveryHebrewLetterMapsToItsCode) {
  // One letter alone is its own visual order.
  for (char32_t letter = 0x5D0; letter <= 0x5EA; ++letter) {
    const Converted line = Convert(EncodeUtf8(std::u32string(1, letter)));
    ASSERT_FALSE(line.problem);
    EXPECT_EQ(line.bytes, std::string(1, static_cast<char>(0x80 + (letter - 0x5D0))));
  }
}

TEST(Cp862Test, AsciiBetweenLatinLettersKeepsItsOrderAndShape) {
  const char* text = "Ab1 ~!@#$%^&*()_+={}[]|\\:;\"'<>,.?/` Z";
  const Converted line = Convert(text);
  ASSERT_FALSE(line.problem);
  EXPECT_EQ(line.bytes, text);
  // At the end of a right-to-left line the same punctuation is drawn leftmost.
  EXPECT_EQ(Convert("Ab1?").bytes, "?Ab1");
}

struct RefusedCase {
  const char* text;
  const char* named;  // the character as the problem must name it
};

const RefusedCase kRefused[] = {
    {"שָׁלום", "U+05B8 (\u05B8)"},     // qamats
    {"בית־ספר", "U+05BE (\u05BE)"},  // maqaf
    {"צה״ל", "U+05F4 (\u05F4)"},     // gershayim
    {"ג׳ירפה", "U+05F3 (\u05F3)"},   // geresh
    {"“מרכאות”", "U+201C (\u201C)"}, {"קו – מפריד", "U+2013 (\u2013)"}, {"café", "U+00E9 (\u00E9)"},
    {"תיבה ═", "U+2550 (\u2550)"},  // box drawing: in CP862, not in the game's font
    {"טאב\tכאן", "U+0009"},
};

TEST(Cp862Test, CharactersTheGameCannotShowAreNamed) {
  for (const auto& c : kRefused) {
    const Converted line = Convert(c.text);
    ASSERT_TRUE(line.problem) << c.text;
    EXPECT_NE(line.problem->find(c.named), std::string::npos) << *line.problem;
    EXPECT_TRUE(line.bytes.empty());
  }
}

TEST(Cp862Test, BrokenUtf8IsAProblemNamingTheByte) {
  const Converted line = Convert("אב\xFF");
  ASSERT_TRUE(line.problem);
  EXPECT_NE(line.problem->find("0xFF"), std::string::npos) << *line.problem;
}

TEST(Utf8Test, RejectsOverlongSurrogatesAndTruncatedSequences) {
  const char* bad[] = {"\xC0\xAF", "\xED\xA0\x80", "\xD7", "\xE2\x80", "\xF5\x80\x80\x80"};
  for (const char* text : bad) EXPECT_FALSE(DecodeUtf8(text)) << text;
  EXPECT_EQ(*DecodeUtf8("a\xD7\x90\xF0\x9F\x98\x80"), U"a\u05D0\U0001F600");
}

TEST(Cp862Test, ShowReadsBytesOutsideTheFontAsTheirCp862Characters) {
  // A hand-made file may hold box drawing (0xCD) or accented letters (0x82 is not one: Hebrew).
  EXPECT_EQ(ToReadingUtf8("\xCD"), "\u2550");
  EXPECT_EQ(ToReadingUtf8("\x82\x81\x80"), "אבג");
}

// The code page's table agrees with the system's converter, byte by byte and both ways: the
// tool once converted through iconv, which the browser build's C library cannot.
TEST(Cp862Test, TheTableAgreesWithIconv) {
  for (int byte = 0; byte < 0x100; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    const char32_t expected = testing::IconvCharacter("CP862", b);
    EXPECT_EQ(Cp862Character(b), expected) << byte;
    EXPECT_EQ(Cp862Byte(expected), b) << byte;
  }
  EXPECT_FALSE(Cp862Byte(U'\u00E9'));  // é: not in the code page
}

}  // namespace
}  // namespace himur::content
