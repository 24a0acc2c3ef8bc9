// The bidi reordering and CP862 conversion of single lines: reading order to the bytes the
// game draws, the characters refused, and the way back for the show command.
#include "visual/visual_text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "plain/utf8_coding.h"
#include "tool_fixture.h"
#include "visual/character_classes.h"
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
    {"a formula with spaces in brackets", "כמה זה (12 - 4) : 2?", "?(12 - 4) : 2 הז המכ"},
    {"a bracket divided", "כמה זה (12 - 4) / 2?", "?(12 - 4) / 2 הז המכ"},
    {"divided by a bracket", "כמה זה 2 / (12 - 4)?", "?2 / (12 - 4) הז המכ"},
    {"a bracket times a number", "כמה זה (5 + 3) * 2?", "?(5 + 3) * 2 הז המכ"},
    {"a minus before a bracket", "מה זה -(-3)?", "?-(-3) הז המ"},
    {"brackets at both ends", "התוצאה של (2 + 3) · (4 - 1)", "(2 + 3) · (4 - 1) לש האצותה"},
    {"signs of the font", "כמה זה 6 ÷ 2 + 3²?", "?6 ÷ 2 + 3² הז המכ"},
    {"a square root", "כמה זה √16?", "?√16 הז המכ"},
    {"comparison signs", "נכון או לא: 3 ≤ 5", "3 ≤ 5 :אל וא ןוכנ"},
    {"degrees after a Hebrew prefix", "המים רותחים ב-100°", "100°-ב םיחתור םימה"},
    {"plus signs after a name", "השפה C++ מהירה", "הריהמ C++ הפשה"},
    {"pi and a fraction", "בערך π או 3½", "3½ וא π ךרעב"},
    {"an English question", "What is the capital of France?", "What is the capital of France?"},
    {"an English question with a short answer", "What animal says moo?", "What animal says moo?"},
    {"a Latin line that starts with a bracket", "(H2O) is water.", "(H2O) is water."},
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

// Typed lines made at random of what quiz lines are made of: Hebrew words and prefixes,
// numbers, operators and signs, brackets (alone and around small formulas), marks and Latin
// words, with or without spaces between them. The same seed gives the same lines everywhere.
class LineGenerator {
 public:
  std::string Next() {
    static constexpr const char* kPieces[] = {
        "כמה", "זה", "מהו", "שנת", "ב", "ל",   "ה", "ו",        "12",  "4",   "3.14", "1,000",
        "0",   "-5", "+",   "-",   "*", "/",   ":", "=",        "<",   ">",   "^",    "%",
        "·",   "÷",  "±",   "√",   "²", "°",   "≤", "(",        ")",   "[",   "]",    "?",
        ".",   ",",  "!",   "\"",  "'", "DNA", "x", "New York", "H2O", "C++", "π"};
    std::string line;
    const unsigned count = 1 + Below(8);
    for (unsigned k = 0; k < count; ++k) {
      if (k > 0 && Below(2) == 0) line += ' ';
      line += Below(8) == 0 ? Formula() : kPieces[Below(std::size(kPieces))];
    }
    return line;
  }

 private:
  unsigned Below(size_t n) { return static_cast<unsigned>(random_() % n); }

  // "(12 - 4)", "-(5+3)", "[x ÷ 2]": numbers and operators in brackets, signed or not.
  std::string Formula() {
    static constexpr const char* kNumbers[] = {"12", "4", "x", "-3", "2.5", "π"};
    static constexpr const char* kOperators[] = {"+", "-", "*", "/", ":", "·", "÷", "^"};
    static constexpr const char* kBrackets[][2] = {{"(", ")"}, {"[", "]"}};
    const auto& brackets = kBrackets[Below(std::size(kBrackets))];
    std::string formula = Below(3) == 0 ? "-" : "";
    formula += brackets[0];
    const std::string space = Below(2) == 0 ? " " : "";
    const unsigned terms = 2 + Below(2);
    for (unsigned t = 0; t < terms; ++t) {
      if (t > 0) formula += space + kOperators[Below(std::size(kOperators))] + space;
      formula += kNumbers[Below(std::size(kNumbers))];
    }
    return formula + brackets[1];
  }

  std::mt19937 random_{18};
};

// The orders the screen cannot show for sure: a digit, a Latin letter, a sign or a bracket
// touching a Hebrew letter (is "ל-5" the prefix's hyphen or a minus?), a bracket without its
// partner, and a space before a comma between digits ("1 ,2", as plain bidi leaves a list).
bool HasUnclearOrder(std::string_view utf8) {
  const std::u32string line = *DecodeUtf8(utf8);
  const auto clings = [&line](size_t i) {
    return i < line.size() && (IsLeftToRightCore(line[i]) || IsClingingSign(line[i]) ||
                               IsOpeningBracket(line[i]) || IsClosingBracket(line[i]));
  };
  const auto digit = [&line](size_t i) { return line[i] >= U'0' && line[i] <= U'9'; };
  std::u32string open;
  bool unpaired = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (IsHebrewLetter(c) && ((i > 0 && clings(i - 1)) || clings(i + 1))) return true;
    if (c == U',' && i >= 2 && i + 1 < line.size() && line[i - 1] == U' ' && digit(i - 2) &&
        digit(i + 1)) {
      return true;
    }
    if (IsOpeningBracket(c)) open.push_back(ClosingBracketOf(c));
    if (IsClosingBracket(c)) {
      unpaired = unpaired || open.empty() || open.back() != c;
      if (!open.empty()) open.pop_back();
    }
  }
  return unpaired || !open.empty();
}

// What the issue asked of formulas: two typed lines never build to the same bytes, and every
// line built reads on the screen as it was typed. A line whose order the screen cannot show
// for sure is refused, naming what the screen would read instead, which builds as it is.
TEST(BidiTest, DifferentTypedLinesNeverBuildToTheSameBytes) {
  LineGenerator lines;
  std::map<std::string, std::string> typedFor;  // by the bytes built
  int built = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = lines.Next();
    const Converted converted = Convert(line);
    if (converted.problem) {
      EXPECT_TRUE(HasUnclearOrder(line)) << line << ": " << *converted.problem;
      const std::string_view problem = *converted.problem;
      const std::string_view start = "text: the screen would read it as \"";
      ASSERT_TRUE(problem.starts_with(start)) << problem;
      const std::string shown(problem.substr(start.size(), problem.find("\"; ") - start.size()));
      const Converted asShown = Convert(shown);
      EXPECT_FALSE(asShown.problem) << shown;
      EXPECT_EQ(ToReadingUtf8(asShown.bytes), shown);
      continue;
    }
    ++built;
    EXPECT_EQ(ToReadingUtf8(converted.bytes), line);
    const auto [first, fresh] = typedFor.emplace(converted.bytes, line);
    EXPECT_TRUE(fresh || first->second == line) << line << " and " << first->second;
  }
  EXPECT_GT(built, 0);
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
  // A line without a Hebrew letter is a left-to-right paragraph: its question mark stays last.
  EXPECT_EQ(Convert("Ab1?").bytes, "Ab1?");
  // At the end of a right-to-left line the same punctuation is drawn leftmost.
  EXPECT_EQ(Convert("א Ab1?").bytes, "?Ab1 \x80");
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

// The signs of CP862's upper half that the game's font draws are accepted at their bytes.
TEST(Cp862Test, TheSignsOfTheCodePageAreAccepted) {
  struct Sign {
    const char* typed;
    unsigned char byte;
  };
  const Sign signs[] = {{"÷", 0xF6}, {"²", 0xFD}, {"±", 0xF1}, {"°", 0xF8}, {"½", 0xAB},
                        {"¼", 0xAC}, {"√", 0xFB}, {"·", 0xFA}, {"≤", 0xF3}, {"≥", 0xF2},
                        {"π", 0xE3}, {"£", 0x9C}, {"ñ", 0xA4}, {"µ", 0xE6}, {"─", 0xC4}};
  for (const auto& sign : signs) {
    const Converted line = Convert(sign.typed);
    ASSERT_FALSE(line.problem) << sign.typed << ": " << *line.problem;
    EXPECT_EQ(line.bytes, std::string(1, static_cast<char>(sign.byte))) << sign.typed;
  }
}

// Every character of a line that the font lacks is named in one problem, each once, with
// advice where there is some.
TEST(Cp862Test, OneProblemNamesEveryCharacterTheFontLacks) {
  Diagnostics diagnostics;
  EXPECT_EQ(ToVisualCp862("café ∞ é α ═ ∞", {}, "question", diagnostics), "");
  ASSERT_EQ(diagnostics.All().size(), 1u);
  EXPECT_EQ(diagnostics.All()[0].message,
            "question: characters U+00E9 (é), U+221E (∞), U+03B1 (α) and U+2550 (═) cannot be "
            "shown: é: the font has only a few accented letters; write \"e\"; ═: the game's "
            "font draws only the single lines of box drawing (─ │ ┌ ┼ ...); ∞, α: the game's "
            "font has only the Hebrew letters, ASCII letters, digits, punctuation, the space and "
            "the signs of the CP862 code page (÷ ² ± ° ½ ¼ √ · ≤ ≥ π and a few more)");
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
