// Sheets as teachers lay them out: columns of their own, columns without a header, near forms
// of the column names, level words, two answers for one question, and Hebrew garbled by a
// wrong encoding, each with one message and no follow-on errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "plain/utf8_coding.h"
#include "sheets/level_cell.h"
#include "sheets/sheet_columns.h"
#include "sheets/spreadsheet_file.h"
#include "tool_fixture.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

// The level is kept as text because it goes into the table as it stands. Its first character also
// serves as a digit where a test looks up a level word.
struct QuizRow {
  const char* subject;
  const char* level;
  const char* question;
  const char* answer;
};

// Four subjects, each with a question of every level and four different answers.
constexpr QuizRow kQuiz[] = {
    {"ערים", "1", "מהי בירת צרפת?", "פריז"},
    {"ערים", "2", "מהי בירת ספרד?", "מדריד"},
    {"ערים", "3", "מהי בירת מלטה?", "ולטה"},
    {"ערים", "1", "מהי בירת איטליה?", "רומא"},
    {"חיות", "1", "איזו חיה נובחת?", "כלב"},
    {"חיות", "2", "איזו חיה מייללת?", "חתול"},
    {"חיות", "3", "מהו היונק הגדול בים?", "לוויתן"},
    {"חיות", "1", "איזו חיה גועה?", "פרה"},
    {"צבעים", "1", "מה צבע השלג?", "לבן"},
    {"צבעים", "2", "מה צבע הדשא?", "ירוק"},
    {"צבעים", "3", "מה צבע הלימון?", "צהוב"},
    {"צבעים", "1", "מה צבע הפחם?", "שחור"},
    {"פירות", "1", "איזה פרי צהוב וארוך?", "בננה"},
    {"פירות", "2", "מאיזה פרי עושים יין?", "ענבים"},
    {"פירות", "3", "איזה פרי מכיל גרעינים אדומים רבים?", "רימון"},
    {"פירות", "1", "איזה פרי הדר כתום?", "תפוז"},
};

// The quiz as a table: `header`, then one line a question made by `row` from its number
// (0 is the first question) and its cells; `separator` between the four cells.
template <typename RowText>
std::string Quiz(const std::string& header, char separator, RowText row) {
  std::string table = header + "\r\n";
  for (size_t i = 0; i < std::size(kQuiz); ++i) {
    const QuizRow& q = kQuiz[i];
    const std::string s(1, separator);
    // The header is row 1, so question i stands on row i + 2; the places expected in the tests are
    // counted this way. The cells are joined without quotes, which works because no text in kQuiz
    // holds a comma, a tab or a quote. A row function may add to the joined cells or return a line
    // of its own.
    table += row(i, std::string(q.subject) + s + q.level + s + q.question + s + q.answer) + "\r\n";
  }
  return table;
}

const std::string kHeader = "נושא,רמה,שאלה,תשובה";

std::string PlainQuiz() {
  return Quiz(kHeader, ',', [](size_t, const std::string& cells) { return cells; });
}

// Counts how often the words occur, so a test can tell one note for a column from a note repeated
// on each row. The search goes on one character after a match, so overlapping matches count too:
// "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& words) {
  size_t count = 0;
  for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
    ++count;
  }
  return count;
}

// UTF-8 text read byte by byte as `codePage` and written again as UTF-8, as a program that
// took it for that code page saves it; a byte the code page lacks is kept as the control of
// its number (`keepUndefined`) or dropped.
std::string Garbled(const std::string& utf8, const char* codePage, bool keepUndefined) {
  std::string garbled;
  for (const char byte : utf8) {
    // char may be signed, and then a byte such as 0xD7, which begins many Hebrew letters in UTF-8,
    // would be negative and not the number to look up.
    const auto b = static_cast<unsigned char>(byte);
    const char32_t c = IconvCharacter(codePage, b);
    if (c != 0) {
      // One letter becomes two characters: נ is D7 A0 in UTF-8, which Windows-1252 reads as × and
      // a no-break space. ASCII stays as it is, so the commas, tabs and digits of a garbled table
      // still part it into the same cells.
      AppendUtf8(garbled, c);
    } else if (keepUndefined) {
      // Windows-1252 has no character for 0x90, the second byte of א, so with keepUndefined that
      // byte is written as the control U+0090.
      AppendUtf8(garbled, b);
    }
  }
  return garbled;
}

class SheetLayoutTest : public ToolTest {
 protected:
  // Joins the names and contents of a folder's files into one string, so that two packs can be
  // compared at once. The names are part of it, so a file that is absent, added or renamed makes a
  // difference as well as a changed byte.
  std::string DatFolderBytes(const std::string& relative) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / relative)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no specified order, so two equal folders could
    // differ without the sort.
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& name : names) all += name + ":\n" + Read(relative + "/" + name) + "\n";
    return all;
  }

  // Builds the pack that the layouts are compared with. A failed ASSERT in SetUp keeps the test
  // body from running, so no test compares with a pack that was not built.
  void SetUp() override {
    Write("plain.csv", PlainQuiz());
    ASSERT_EQ(Run({"build", Path("plain.csv"), Path("expected")}).status, 0);
  }
};

// A near form is never an exact name: ColumnNamed must not know it and ColumnVariantNamed must. A
// form with taken set is read as its column, with a note; the others are refused with a message
// that names the right header.
TEST(SheetColumnsTest, NearFormsOfTheNamesAreTakenOrRefused) {
  using enum SheetColumn;
  struct Case {
    const char* header;
    SheetColumn column;
    bool taken;
  };
  // Case and extra spaces do not matter, as "  difficulty   level " shows. Plurals are refused
  // even where the singular is taken, and a number is allowed after a word for a wrong answer,
  // since a question may have several of those.
  const Case cases[] = {
      {"רמת קושי", kLevel, true},
      {"קושי", kLevel, true},
      {"Difficulty", kLevel, true},
      {"  difficulty   level ", kLevel, true},
      {"דרגה", kLevel, false},
      {"levels", kLevel, false},
      {"השאלה", kQuestion, true},
      {"שאלות", kQuestion, false},
      {"Questions", kQuestion, false},
      {"correct answer", kAnswer, true},
      {"התשובה הנכונה", kAnswer, true},
      {"תשובות", kAnswer, false},
      {"answers", kAnswer, false},
      {"מסיח", kWrongAnswer, true},
      {"מסיח 2", kWrongAnswer, true},
      {"Distractor #3", kWrongAnswer, true},
      {"תשובות שגויות", kWrongAnswer, false},
      {"wrong answers", kWrongAnswer, false},
      {"נושאים", kSubject, false},
      {"קטגוריה", kSubject, false},
      {"category", kSubject, false},
      {"topic", kSubject, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_FALSE(ColumnNamed(c.header).has_value());
    const auto variant = ColumnVariantNamed(c.header);
    ASSERT_TRUE(variant.has_value());
    EXPECT_EQ(variant->column, c.column);
    EXPECT_EQ(variant->taken, c.taken);
    EXPECT_FALSE(variant->numberedAnswer);
  }
  // A question's own numbered answers, refused: the game draws the wrong answers itself.
  for (const char* header : {"תשובה 1", "Answer 4", "התשובה 2", "תשובה נכונה 1"}) {
    SCOPED_TRACE(header);
    EXPECT_FALSE(ColumnNamed(header).has_value());
    const auto variant = ColumnVariantNamed(header);
    ASSERT_TRUE(variant.has_value());
    EXPECT_EQ(variant->column, SheetColumn::kAnswer);
    EXPECT_FALSE(variant->taken);
    // The flag is what sets these apart from a plain refusal such as "answers", which has the same
    // column and is not taken either.
    EXPECT_TRUE(variant->numberedAnswer);
  }
  // The names themselves, and a teacher's own columns, are no near forms.
  for (const char* header : {"שאלה", "תשובה נכונה", "right answer", "הערות למורה", "שאלות 2"}) {
    // "שאלות 2" belongs here although "שאלות" alone is a near form: the number makes it a
    // teacher's own column.
    SCOPED_TRACE(header);
    EXPECT_FALSE(ColumnVariantNamed(header).has_value());
  }
}

TEST(SheetColumnsTest, LevelWordsReadAsTheirLevels) {
  struct Case {
    const char* cell;
    std::optional<int16_t> level;
  };
  // Words are trimmed and compared without regard to case, but must match as a whole: the feminine
  // "קלה" and "very hard" give no level. Numbers are read as they are, so -1 comes back as -1 and
  // is not held to 1 to 3 here.
  const Case cases[] = {
      {"קל", 1},
      {" בינוני ", 2},
      {"קשה", 3},
      {"easy", 1},
      {"Medium", 2},
      {"HARD ", 3},
      {"2", 2},
      {"+3", 3},
      {"-1", -1},
      {"קלה", std::nullopt},
      {"very hard", std::nullopt},
      {"א", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ParseLevelCell(c.cell), c.level);
  }
}

// Layouts that build the plain quiz's pack, each with the notes that say what was done.
TEST_F(SheetLayoutTest, LayoutsThatBuildThePlainPackWithANote) {
  struct Case {
    const char* what;
    const char* file;
    std::string table;
    std::vector<std::string> notes;  // each exactly once
  };
  // The index is the level's digit, so the first entry is an unused filler for level 0. Hebrew and
  // English words are mixed on purpose, to be read within one file.
  const char* words[] = {"", "קל", "בינוני", "Hard"};
  // The cell counts in the notes follow from the row functions. In the TSV file the questions from
  // i = 2 on get a text, 14 of the 16, the first on row 4; the double tab skips column E and puts
  // it in column F.
  const Case cases[] = {
      {"a teacher's notes column",
       "notes.csv",
       Quiz(kHeader + ",הערות למורה", ',',
            [](size_t i, const std::string& cells) {
              return i % 3 == 0 ? cells + ",לבדוק" : cells;
            }),
       {"row 1, column E: note: \"הערות למורה\" is not a column of the game's"}},
      {"a column without a header in a CSV download, its header cell written empty",
       "download.csv",
       Quiz(kHeader + ",", ',',
            [](size_t i, const std::string& cells) {
              // The text comes at i = 0, 3, 6, 9, 12 and 15, which makes the 6 cells of the note,
              // the first on row 2. The other rows end in an empty cell, which must not be
              // counted.
              return cells + (i % 3 == 0 ? ",לבדוק" : ",");
            }),
       {"row 2, column E: note: column E has no header, so it is passed over (6 cells)"}},
      {"a column without a header in a TSV file",
       "headerless.tsv",
       Quiz("נושא\tרמה\tשאלה\tתשובה", '\t',
            [](size_t i, const std::string& cells) { return i >= 2 ? cells + "\t\tהערה" : cells; }),
       {"row 4, column F: note: column F has no header, so it is passed over (14 cells)"}},
      {"near forms taken for the names",
       "forms.csv",
       Quiz("הנושא,רמת קושי,השאלה,Correct Answer", ',',
            [](size_t, const std::string& cells) { return cells; }),
       {"row 1, column A: note: \"הנושא\" is read as the column \"נושא\"",
        "row 1, column B: note: \"רמת קושי\" is read as the column \"רמה\"",
        "row 1, column D: note: \"Correct Answer\" is read as the column \"answer\""}},
      {"level words",
       "words.csv",
       Quiz(kHeader, ',',
            [&words](size_t i, const std::string&) {
              const QuizRow& q = kQuiz[i];
              // Level "2" gives index 2 and so "בינוני". The spaces around the word test that the
              // cell is trimmed.
              return std::string(q.subject) + ", " + words[q.level[0] - '0'] + " ," + q.question +
                     "," + q.answer;
            }),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file, c.table);
    // The folder is compared as a whole, so a file left by the case before would count as a
    // difference.
    fs::remove_all(folder / "out");
    const ToolRun run = Run({"build", "--strict", Path(c.file), Path("out")});
    // Notes must not fail a build, not even with --strict.
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& note : c.notes) EXPECT_EQ(Count(run.err, note), 1u) << note << "\n" << run.err;
    // The extra columns and other spellings must leave no trace: the pack equals the plain quiz's
    // to the byte.
    EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
  }
}

// Layouts with one mistake: exactly one error, the one that says what to do.
TEST_F(SheetLayoutTest, LayoutMistakesAreOneErrorEach) {
  struct Case {
    const char* what;
    const char* file;
    std::string table;
    const char* place;  // after the file name
    const char* message;
  };
  const auto asIs = [](size_t, const std::string& cells) { return cells; };
  const Case cases[] = {
      {"a plural header", "plural.csv", Quiz("נושא,רמה,שאלות,תשובה", ',', asIs), "row 1, column C",
       "\"שאלות\": did you mean \"שאלה\"?"},
      {"an English plural", "english.csv", Quiz("subject,level,question,answers", ',', asIs),
       "row 1, column D", "\"answers\": did you mean \"answer\"?"},
      {"a category column", "category.csv", Quiz("קטגוריה,רמה,שאלה,תשובה", ',', asIs),
       "row 1, column A", "did you mean \"נושא\"?"},
      {"two answer columns", "two.csv",
       Quiz(kHeader + ",תשובה", ',',
            [](size_t, const std::string& cells) { return cells + ",ליון"; }),
       "row 1, column E",
       "a question has one right answer; head the column of the other "
       "answers \"תשובה שגויה\""},
      {"four numbered answer columns", "numbered.csv",
       Quiz("נושא,רמה,שאלה,תשובה 1,תשובה 2,תשובה 3,תשובה 4", ',',
            [](size_t, const std::string& cells) { return cells + ",ליון,ניס,מרסיי"; }),
       "row 1, column D",
       "\"תשובה 1\": a question has one right answer, not answers of its own to number"},
      {"two answers in one cell", "cell.csv",
       Quiz(kHeader, ',',
            [](size_t i, const std::string& cells) {
              // The last comma begins the answer, so this replaces the answer alone. The quotes
              // keep the line break inside the cell; without them the second city would start a
              // row of its own.
              return i == 0 ? cells.substr(0, cells.rfind(',')) + ",\"פריז\nליון\"" : cells;
            }),
       "row 2, column D", "two answers in one cell?"},
      {"a question cut at a comma", "cut.csv",
       Quiz(kHeader, ',',
            [](size_t i, const std::string& cells) {
              // The comma after "איזו חיה" is not quoted, so the question fills columns C and D
              // and the answer is pushed to column E, which has no header. i = 5 is row 7.
              return i == 5 ? "חיות,2,איזו חיה, מייללת?,חתול" : cells;
            }),
       "row 7, column E", "a text that holds a \",\" is cut there unless it is in double quotes"},
      {"a level that is no level", "level.csv",
       Quiz(kHeader, ',',
            [](size_t i, const std::string& cells) {
              return i == 0 ? "ערים,קלה,מהי בירת צרפת?,פריז" : cells;
            }),
       "row 2, column B",
       "level קלה is neither a whole number in -32768..32767 nor one of the "
       "words קל, בינוני, קשה (easy, medium, hard)"},
      {"UTF-8 read as Windows-1252", "latin.csv", Garbled(PlainQuiz(), "CP1252", true), "",
       "for \"נושא\"): a program read the UTF-8 text as Windows-1252 and saved it again; open "
       "the original file as UTF-8"},
      {"UTF-8 read as Windows-1255", "hebrew.csv", Garbled(PlainQuiz(), "CP1255", false), "",
       "as Windows-1255 and saved it again"},
      {"UTF-8 read as Latin-1 and saved as UTF-16", "unicode.txt",
       [] {
         // Latin-1 has a character for every byte, with controls at 0x80 to 0x9F where
         // Windows-1252 has mostly signs. The expected message names Windows-1252 for this form
         // too.
         std::string tsv = Garbled(Quiz("נושא\tרמה\tשאלה\tתשובה", '\t',
                                        [](size_t, const std::string& cells) { return cells; }),
                                   "ISO-8859-1", true);
         const std::optional<std::u32string> text = DecodeUtf8(tsv);
         // FF FE is the byte order mark of little-endian UTF-16, so the low byte of each character
         // is written first: × is D7 00. Two bytes are enough, because text read as Latin-1 has no
         // character above U+00FF.
         std::string utf16 = "\xFF\xFE";
         for (const char32_t c : *text)
           utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
         return utf16;
       }(),
       "", "as Windows-1252 and saved it again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file, c.table);
    const ToolRun run = Run({"build", Path(c.file), Path("out")});
    EXPECT_EQ(run.status, 1);
    // An empty place stands for an error about the file as a whole, so the error word must follow
    // the file's name directly, with no row or column between.
    const std::string place =
        std::string(c.place).empty() ? Path(c.file) : Path(c.file) + ": " + c.place;
    EXPECT_TRUE(HasLine(run.err, place + ": error: ", c.message)) << run.err;
    // One mistake touches many rows, for instance all 16 in a garbled file, and must still be told
    // once.
    EXPECT_EQ(ErrorLines(run.err).size(), 1u) << run.err;
    // A refused build must not leave a folder behind. The cases share the name out without
    // removing it, so a case that did create it would make the later ones fail here as well.
    EXPECT_FALSE(fs::exists(folder / "out"));
  }
}

// An XLSX file as the tool writes it, with a teacher's column and a column without a header
// on the subject's own sheet: the same pack, with a note for each column.
TEST_F(SheetLayoutTest, AnXlsxSheetWithColumnsOfItsOwnBuildsThePlainPack) {
  Workbook workbook;
  Sheet sheet{"", {{1, {{1, "נושא"}, {2, "רמה"}, {3, "שאלה"}, {4, "תשובה"}, {5, "מקור"}}}}};
  for (size_t i = 0; i < std::size(kQuiz); ++i) {
    const QuizRow& q = kQuiz[i];
    // Rows and cells carry their own numbers, counted from 1. The header has row 1, so question i
    // gets row i + 2.
    SheetRow row{static_cast<int>(i) + 2,
                 {{1, q.subject}, {2, q.level, true}, {3, q.question}, {4, q.answer}}};
    if (i % 2 == 0) row.cells.push_back({5, "ויקיפדיה"});
    // This holds for i = 1, 5, 9 and 13, hence the 4 cells of the note and row 3 for the first.
    // Column 6 is left out altogether, so the reader must go by a cell's number and not by its
    // position in the row.
    if (i % 4 == 1) row.cells.push_back({7, "?"});
    sheet.rows.push_back(row);
  }
  sheet.name = "שאלות";
  workbook.sheets.push_back(sheet);
  Diagnostics written;
  WriteSpreadsheet(folder / "quiz.xlsx", workbook, written);
  // Rules out a workbook that was written badly, which would otherwise look like a mistake in
  // reading it.
  ASSERT_EQ(written.ErrorCount(), 0u);
  const ToolRun run = Run({"build", "--strict", Path("quiz.xlsx"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string at = Path("quiz.xlsx") + ": sheet \"שאלות\", ";
  EXPECT_EQ(Count(run.err, at + "row 1, column E: note: \"מקור\" is not a column"), 1u) << run.err;
  EXPECT_EQ(Count(run.err, at + "row 3, column G: note: column G has no header, so it is passed "
                                "over (4 cells)"),
            1u)
      << run.err;
  EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
}

// In a source file: a second answer line, and a file garbled by a wrong encoding.
TEST_F(SheetLayoutTest, SourceMistakesAreOneErrorEach) {
  WriteValidSource("src");
  Write("src/subjects/a.txt",
        "title: גאוגרפיה\n1) מהי בירת צרפת?\n= פריז\n= ליון\n= ניס\n2) מהי בירת ספרד?\n= מדריד\n"
        "3) מהי בירת מלטה?\n= ולטה\n");
  ToolRun run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("src/subjects/a.txt") + ":4: error: ",
                      "a second answer to the question on line 2: a question has one right "
                      "answer; write the other answers as extra wrong answers (\"- ANSWER\")"))
      << run.err;
  EXPECT_EQ(ErrorLines(run.err).size(), 1u) << run.err;

  // Writes the valid subjects again, so that the error in a.txt is gone and the garbled b.txt is
  // the only mistake left.
  WriteValidSource("src");
  Write(
      "src/subjects/b.txt",
      Garbled("title: היסטוריה\n1) מי היה ראש הממשלה הראשון?\n= דוד בן-גוריון\n", "CP1252", true));
  run = Run({"build", Path("src"), Path("out")});
  EXPECT_EQ(run.status, 1);
  // The place has no line number: the garbling is reported once for the file, not for each line
  // that holds Hebrew.
  EXPECT_TRUE(HasLine(run.err, Path("src/subjects/b.txt") + ": error: ", "its Hebrew is garbled"))
      << run.err;
  EXPECT_EQ(ErrorLines(run.err).size(), 1u) << run.err;
}

// A "×" between numbers and a geresh in a name are no garbling.
TEST_F(SheetLayoutTest, MultiplicationSignsAndGereshesAreNoGarbling) {
  // These are the very characters that garbling leaves: the byte D7 reads as × in Windows-1252 and
  // as a geresh in Windows-1255. Their mere presence therefore must not be taken as a sign of a
  // wrong encoding. The spaces around the second × test it apart from digits.
  Write("signs.csv", Quiz(kHeader, ',', [](size_t i, const std::string& cells) {
          return i == 8 ? "צבעים,1,כמה זה 3×4 ו-5 × 6? צ׳יפס ג׳ירפה,לבן" : cells;
        }));
  const ToolRun run = Run({"build", Path("signs.csv"), Path("out")});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace himur::content::testing
