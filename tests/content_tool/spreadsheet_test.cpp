// Building from spreadsheets (CSV, TSV, ODS, XLSX) and exporting back: the layouts a teacher
// saves, every error at its sheet, row and column, and build after export giving the same
// .dat bytes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/silent_platform.h"
#include "sheets/quiz_template.h"
#include "sheets/sheet_columns.h"
#include "sheets/spreadsheet_file.h"
#include "sheets/spreadsheet_pack.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_workbooks.h"
#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

// The whole text of the member `name` of `archive`, or "" when it cannot be read.
std::string MemberText(ZipReader& archive, const std::string& name) {
  std::string text;
  const auto take = [&](std::string_view piece) {
    text += piece;
    return true;
  };
  return archive.Read(name, take) == MemberRead::kRead ? text : "";
}

std::string Visual(const char* reading) {
  Diagnostics unused;
  return ToVisualCp862(reading, {}, "text", unused);
}

// Four subjects of four questions each, in four columns, as a teacher types them.
const std::string kTeacherCsv =
    "נושא,רמה,שאלה,תשובה\r\n"
    "ערים,1,מהי בירת צרפת?,פריז\r\n"
    "ערים,2,מהי בירת ספרד?,מדריד\r\n"
    "ערים,3,מהי בירת מלטה?,ולטה\r\n"
    "ערים,1,מהי בירת איטליה?,רומא\r\n"
    "חיות,1,איזו חיה נובחת?,כלב\r\n"
    "חיות,2,\"איזו חיה אומרת \"\"מיאו\"\"?\",חתול\r\n"
    "חיות,3,איזו חיה היא היונק הגדול ביותר?,לוויתן\r\n"
    "חיות,1,איזו חיה נותנת חלב, ובמה היא אוכלת?,פרה\r\n"
    "חשבון,1,כמה הם 2 ועוד 2?,4\r\n"
    "חשבון,2,כמה הם 3 כפול 4?,12\r\n"
    "חשבון,3,כמה הם 100 חלקי 4?,25\r\n"
    "חשבון,1,כמה הם 9 פחות 2?,7\r\n"
    "צבעים,1,מה צבע השמיים ביום בהיר?,כחול\r\n"
    "צבעים,2,מה צבע הדשא?,ירוק\r\n"
    "צבעים,3,איזה צבע יוצא מערבוב אדום וצהוב?,כתום\r\n"
    "צבעים,1,מה צבע השלג?,לבן\r\n";

// Chooses the first subject offered; draws are plain.
class PlaysPlatform : public SilentPlatform {
 public:
  uint8_t ReadKey() override { return '1'; }
  uint16_t RandomBelow(uint16_t n) override {
    return n == 0 ? 0 : static_cast<uint16_t>(next_++ % n);
  }

 private:
  unsigned next_ = 0;
};

class SpreadsheetTest : public ToolTest {
 protected:
  std::string DatFolderBytes(const std::string& relative) {
    std::string all;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / relative)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) all += name + ":\n" + Read(relative + "/" + name) + "\n";
    return all;
  }

  void WriteXlsx(const std::string& relative, const std::vector<ZipMember>& members) {
    fs::create_directories((folder / relative).parent_path());
    Diagnostics diagnostics;
    WriteZip(folder / relative, members, {relative, 0}, diagnostics);
    ASSERT_EQ(diagnostics.ErrorCount(), 0u);
  }
};

// The fourth row's question holds a comma, so its cell is cut in two by the CSV: an error at
// its column E, which the header does not name.
TEST_F(SpreadsheetTest, ACellBeyondTheHeaderIsAnErrorAtItsRowAndColumn) {
  Write("quiz.csv", kTeacherCsv);
  const ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("quiz.csv") + ": row 9, column E: error: ", "outside"))
      << run.err;
  EXPECT_FALSE(fs::exists(folder / "out"));
}

std::string FixedTeacherCsv() {
  std::string csv = kTeacherCsv;
  const std::string cut = "איזו חיה נותנת חלב, ובמה היא אוכלת?";
  csv.replace(csv.find(cut), cut.size(), "\"" + cut + "\"");
  return csv;
}

TEST_F(SpreadsheetTest, AFourColumnCsvBuildsWithTheSampleRemarksAndANote) {
  Write("quiz.csv", "\xEF\xBB\xBF" + FixedTeacherCsv());
  const ToolRun run = Run({"build", "--strict", Path("quiz.csv"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(HasLine(run.err, Path("quiz.csv") + ": note: ", "true.dat gets the sample"))
      << run.err;
  EXPECT_EQ(Read("out/subject.dat"),
            Lines({"4", "subject1.dat", Visual("ערים"), "subject2.dat", Visual("חיות"),
                   "subject3.dat", Visual("חשבון"), "subject4.dat", Visual("צבעים")}));
  EXPECT_EQ(Read("out/subject2.dat"),
            Lines({"4", "1", Visual("איזו חיה נובחת?"), Visual("כלב"), "2",
                   Visual("איזו חיה אומרת \"מיאו\"?"), Visual("חתול"), "3",
                   Visual("איזו חיה היא היונק הגדול ביותר?"), Visual("לוויתן"), "1",
                   Visual("איזו חיה נותנת חלב, ובמה היא אוכלת?"), Visual("פרה")}));
  // The sample pack's remarks, exactly as the sample pack's own build writes them.
  ASSERT_EQ(Run({"build", HIMUR_SAMPLE_SOURCE, Path("sample")}).status, 0);
  for (const char* name : {"true.dat", "false.dat", "time.dat"}) {
    EXPECT_EQ(Read(std::string("out/") + name), Read(std::string("sample/") + name)) << name;
  }
}

// A bad character in the only level-3 question of a subject, and a subject whose title
// cannot be shown: each mistake is one error, without the missing level, the too few answers
// or the too few titles that follow from it.
TEST_F(SpreadsheetTest, OneMistakeIsOneError) {
  std::string csv = FixedTeacherCsv();
  const std::string malta = "מהי בירת מלטה?";
  csv.replace(csv.find(malta), malta.size(), "מהי בירת מלטה? €");
  Write("quiz.csv", csv);
  ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("quiz.csv") + ": row 4, column C: error: ", "U+20AC"))
      << run.err;
  EXPECT_TRUE(HasLine(run.err, "1 error(s)", "")) << run.err;

  csv = FixedTeacherCsv();
  for (size_t at = csv.find("צבעים"); at != std::string::npos; at = csv.find("צבעים", at)) {
    csv.replace(at, std::string("צבעים").size(), "צבעים ©");
    at += std::string("צבעים ©").size();
  }
  Write("quiz.csv", csv);
  run = Run({"build", Path("quiz.csv"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("quiz.csv") + ": row 14, column A: error: ", "U+00A9"))
      << run.err;
  EXPECT_TRUE(HasLine(run.err, "1 error(s)", "")) << run.err;
}

// The same table as a TSV, as a CSV with semicolons, with LF and with CR line ends, with an
// empty subject cell taking the row above's: all build the same pack, remarks included.
TEST_F(SpreadsheetTest, SeparatorsLineEndsAndARemarksTableAllBuildTheSamePack) {
  const std::string remarks = "\r\nנכון,לא נכון,נגמר הזמן\r\nיפה,חבל,מהר יותר\r\nכל הכבוד\r\n";
  const std::string csv = FixedTeacherCsv() + remarks;
  Write("quiz.csv", csv);
  const ToolRun expected = Run({"build", "--strict", Path("quiz.csv"), Path("expected")});
  ASSERT_EQ(expected.status, 0) << expected.err;
  EXPECT_EQ(expected.err.find("note:"), std::string::npos) << expected.err;
  EXPECT_EQ(Read("expected/true.dat"), Lines({"2", Visual("יפה"), Visual("כל הכבוד")}));
  EXPECT_EQ(Read("expected/time.dat"), Lines({"1", Visual("מהר יותר")}));

  std::string tsv = csv;
  std::replace(tsv.begin(), tsv.end(), ',', '\t');
  tsv.replace(tsv.find("חלב\t ובמה"), std::string("חלב\t ובמה").size(), "חלב, ובמה");
  std::string semicolons = csv;
  std::replace(semicolons.begin(), semicolons.end(), ',', ';');
  const std::string quoted = "חלב; ובמה";
  semicolons.replace(semicolons.find(quoted), quoted.size(), "חלב, ובמה");
  std::string lf = csv;
  std::erase(lf, '\r');
  const std::string cityRow = "\nערים,2";
  lf.replace(lf.find(cityRow), cityRow.size(), "\n,2");
  std::string cr = lf;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  const std::pair<const char*, std::string> variants[] = {
      {"quiz.tsv", tsv}, {"semicolons.csv", semicolons}, {"lf.csv", lf}, {"cr.CSV", cr}};
  for (const auto& [name, text] : variants) {
    SCOPED_TRACE(name);
    Write(name, text);
    fs::remove_all(folder / "out");
    const ToolRun run = Run({"build", Path(name), Path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
  }
}

// `utf8` in another encoding, through the C library's iconv.
std::string Encoded(const std::string& utf8, const char* encoding) {
  iconv_t converter = iconv_open(encoding, "UTF-8");
  std::string out(utf8.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* at = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  EXPECT_NE(done, static_cast<size_t>(-1)) << encoding;
  out.resize(out.size() - outLeft);
  return out;
}

// The teacher's sheet as spreadsheet programs save it on Windows: CSV in Windows-1255, and
// "Unicode text" (UTF-16 with a byte-order mark, tab-separated, .txt).
TEST_F(SpreadsheetTest, WindowsEncodingsBuildTheSamePackWithANote) {
  Write("quiz.csv", FixedTeacherCsv());
  ASSERT_EQ(Run({"build", Path("quiz.csv"), Path("expected")}).status, 0);
  std::string tabs = FixedTeacherCsv();
  std::replace(tabs.begin(), tabs.end(), ',', '\t');
  tabs.replace(tabs.find("חלב\t ובמה"), std::string("חלב\t ובמה").size(), "חלב, ובמה");
  Write("windows.csv", Encoded(FixedTeacherCsv(), "WINDOWS-1255"));
  Write("unicode.txt", "\xFF\xFE" + Encoded(tabs, "UTF-16LE"));
  Write("big-endian.tsv", "\xFE\xFF" + Encoded(tabs, "UTF-16BE"));
  // Windows-1255 is a guess from the bytes, so it is noted; UTF-16 declares itself.
  const std::pair<const char*, const char*> files[] = {{"windows.csv", "read as Windows-1255"},
                                                       {"unicode.txt", nullptr},
                                                       {"big-endian.tsv", nullptr}};
  for (const auto& [name, note] : files) {
    SCOPED_TRACE(name);
    fs::remove_all(folder / "out");
    const ToolRun run = Run({"build", Path(name), Path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    if (note != nullptr) {
      EXPECT_TRUE(HasLine(run.err, Path(name) + ": note: ", note)) << run.err;
    }
    EXPECT_EQ(DatFolderBytes("out"), DatFolderBytes("expected"));
  }
}

struct CsvErrorCase {
  const char* what;
  std::string csv;
  const char* place;  // after "quiz.csv: "
  const char* message;
};

TEST_F(SpreadsheetTest, EveryErrorNamesItsRowAndColumn) {
  const std::string header = "נושא,רמה,שאלה,תשובה\r\n";
  const CsvErrorCase cases[] = {
      {"line break in a cell", header + "ערים,1,\"מהי בירת\nצרפת?\",פריז\r\n", "row 2, column C",
       "line break inside the cell"},
      {"quote never closed", header + "ערים,1,\"מהי בירת צרפת?,פריז\r\n", "row 2, column C",
       "never closed"},
      {"level not a number", header + "ערים,א,מהי בירת צרפת?,פריז\r\n", "row 2, column B",
       "level א is neither a whole number"},
      {"a character the font lacks", header + "ערים,1,כמה זה עולה?,5 €\r\n", "row 2, column D",
       "U+20AC"},
      {"empty answer", header + "ערים,1,מהי בירת צרפת?,\r\n", "row 2, column D", "empty answer"},
      {"no answer column", "subject,level,question\r\nא,1,ב\r\n", "row 1", "no column \"תשובה\""},
      {"a second question column", "נושא,רמה,שאלה,question,תשובה\r\n", "row 1, column D",
       "a second column"},
      {"no header", "ערים,1,מהי בירת צרפת?,פריז\r\n", "row 1", "must be a header row"},
      {"questions and remarks in one header", "נושא,רמה,שאלה,תשובה,נכון\r\n", "row 1",
       "mixes columns"},
      {"a row that only names a subject", header + "ערים\r\n", "row 2", "holds no question"},
      {"bad question file name", "נושא,קובץ,רמה,שאלה,תשובה\r\nא,Geo,1,ב,ג\r\n", "row 2, column B",
       "lower-case"},
      {"question file named like a remarks file", "נושא,קובץ,רמה,שאלה,תשובה\r\nא,true,1,ב,ג\r\n",
       "row 2, column B", "another content file"},
      {"two titles for one file", "נושא,קובץ,רמה,שאלה,תשובה\r\nא,g,1,ב,ג\r\nב,g,1,ב,ד\r\n",
       "row 3, column A", "the subject of g.dat is \"א\" on row 2"},
      {"not UTF-8 (one error for the file)", header + "\xF2\xF8\xE9\xED,1,\xEE\xE4?,\xE0\r\n", "",
       "not UTF-8: save the file as UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("quiz.csv", c.csv);
    const ToolRun run = Run({"build", Path("quiz.csv"), Path("out")});
    EXPECT_EQ(run.status, 1);
    const std::string place =
        std::string(c.place).empty() ? Path("quiz.csv") : Path("quiz.csv") + ": " + c.place;
    EXPECT_TRUE(HasLine(run.err, place + ": error: ", c.message)) << run.err;
    EXPECT_FALSE(fs::exists(folder / "out"));
  }
}

// An XLSX file as another program writes it: shared strings (one of them in rich-text runs
// with a phonetic run), numbers for levels, cell references that skip columns, a sheet per
// subject named by its title and a sheet of remarks.
std::vector<ZipMember> XlsxMembers(const std::vector<std::pair<std::string, std::string>>& sheets,
                                   const std::string& sharedStrings) {
  const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string workbook = "<workbook " + ns + " xmlns:r=\"" + rel + "\"><sheets>";
  std::string relations =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<ZipMember> members;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    workbook +=
        "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel +
                 "/worksheet\" Target=\"/xl/worksheets/s" + n + ".xml\"/>";
    members.push_back(
        {"xl/worksheets/s" + n + ".xml",
         "<worksheet " + ns + "><sheetData>" + sheets[i].second + "</sheetData></worksheet>"});
  }
  members.push_back({"xl/workbook.xml", workbook + "</sheets></workbook>"});
  members.push_back({"xl/_rels/workbook.xml.rels", relations + "</Relationships>"});
  members.push_back({"xl/sharedStrings.xml", "<sst " + ns + ">" + sharedStrings + "</sst>"});
  return members;
}

std::string SubjectSheet(const std::string& extraRow = "") {
  // Shared strings 0..2 are the header; 3.. the questions and answers.
  return "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
         "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"
         "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>3</v></c>"
         "<c r=\"C2\" t=\"s\"><v>4</v></c></row>"
         "<row r=\"4\"><c r=\"A4\"><v>2</v></c><c r=\"B4\" t=\"inlineStr\"><is><t>מהי בירת "
         "ספרד?</t></is></c><c r=\"C4\" t=\"inlineStr\"><is><t>מדריד</t></is></c></row>"
         "<row><c><v>3</v></c><c t=\"inlineStr\"><is><t>מהי בירת מלטה?</t></is></c>"
         "<c t=\"inlineStr\"><is><t>ולטה</t></is></c></row>"
         "<row><c><v>1</v></c><c t=\"str\"><f>B2</f><v>מהי בירת איטליה?</v></c>"
         "<c t=\"inlineStr\"><is><r><t>רו</t></r><r><t>מא</t></r></is></c></row>" +
         extraRow;
}

const std::string kSharedStrings =
    "<si><t>רמה</t></si><si><t>Question</t></si><si><t>תשובה</t></si>"
    "<si><r><t>מהי בירת </t></r><r><t>צרפת?</t></r><rPh><t>x</t></rPh></si><si><t>פָּרִיז</t></si>";

TEST_F(SpreadsheetTest, AnXlsxSheetPerSubjectBuildsWithItsSheetNamesAsTitles) {
  const std::string remarks =
      "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>true</t></is></c>"
      "<c r=\"C1\" t=\"inlineStr\"><is><t>false</t></is></c>"
      "<c r=\"D1\" t=\"inlineStr\"><is><t>time</t></is></c></row>"
      "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>יפה</t></is></c>"
      "<c r=\"C2\" t=\"inlineStr\"><is><t>חבל</t></is></c>"
      "<c r=\"D2\" t=\"inlineStr\"><is><t>מהר</t></is></c></row>";
  WriteXlsx("quiz.xlsx", XlsxMembers({{"גאוגרפיה", SubjectSheet()},
                                      {"ערים", SubjectSheet()},
                                      {"בירות", SubjectSheet()},
                                      {"עוד ערים", SubjectSheet()},
                                      {"Sheet5", ""},
                                      {"הערות", remarks}},
                                     kSharedStrings));
  const ToolRun run = Run({"build", Path("quiz.xlsx"), Path("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("out/subject.dat"),
            Lines({"4", "subject1.dat", Visual("גאוגרפיה"), "subject2.dat", Visual("ערים"),
                   "subject3.dat", Visual("בירות"), "subject4.dat", Visual("עוד ערים")}));
  EXPECT_EQ(Read("out/subject1.dat"),
            Lines({"4", "1", Visual("מהי בירת צרפת?"), Visual("פריז"), "2",
                   Visual("מהי בירת ספרד?"), Visual("מדריד"), "3", Visual("מהי בירת מלטה?"),
                   Visual("ולטה"), "1", Visual("מהי בירת איטליה?"), Visual("רומא")}));
  EXPECT_EQ(Read("out/time.dat"), Lines({"1", Visual("מהר")}));
  // The niqqud of "פָּרִיז" is removed, with one note for each sheet naming the row.
  EXPECT_TRUE(HasLine(run.err, Path("quiz.xlsx") + ": sheet \"ערים\", row 2: note: ",
                      "niqqud and cantillation marks removed on row 2"))
      << run.err;

  WriteXlsx("bad.xlsx",
            XlsxMembers({{"גאוגרפיה", SubjectSheet("<row r=\"9\"><c r=\"A9\"><v>2</v></c>"
                                                   "<c r=\"C9\" t=\"inlineStr\"><is><t>שָׁלוֹם €"
                                                   "</t></is></c></row>")}},
                        kSharedStrings));
  const ToolRun bad = Run({"build", Path("bad.xlsx"), Path("bad")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_TRUE(HasLine(bad.err, Path("bad.xlsx") + ": sheet \"גאוגרפיה\", row 9, column B: error: ",
                      "empty question"))
      << bad.err;
  EXPECT_TRUE(HasLine(
      bad.err, Path("bad.xlsx") + ": sheet \"גאוגרפיה\", row 9, column C: error: ", "U+20AC"))
      << bad.err;
}

TEST_F(SpreadsheetTest, FilesThatAreNotWorkbooksGetOneClearError) {
  Write("text.xlsx", "נושא,רמה\r\n");
  Write("quiz.docx", "PK");
  WriteXlsx("empty.xlsx", {{"readme.txt", "x"}});
  WriteXlsx("broken.ods", {{"content.xml", "<office:document-content><table:table"}});
  const std::pair<const char*, const char*> cases[] = {
      {"text.xlsx", "not a readable zip archive"},
      {"empty.xlsx", "xl/workbook.xml is missing"},
      {"broken.ods", "content.xml is damaged"},
      {"missing.ods", "no such file"},
      {"quiz.docx", "neither a source folder nor a spreadsheet file"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    const ToolRun run = Run({"build", Path(name), Path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLine(run.err, Path(name) + ": error: ", message)) << run.err;
  }
}

// Every message that names the kinds of spreadsheet names all the tool reads, or all it
// writes, and no other.
TEST_F(SpreadsheetTest, MessagesNameEveryKindOfSpreadsheet) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  Write("quiz.docx", "PK");
  const std::string read[] = {Run({"build", Path("quiz.docx"), Path("out")}).err, Run({}).err};
  const std::string written[] = {Run({"export", Path("dat"), Path("quiz.pdf")}).err,
                                 Run({"template", Path("quiz.pdf")}).err};
  for (const char* extension : {".csv", ".tsv", ".tab", ".txt", ".ods", ".xlsx"}) {
    for (const auto& err : read) EXPECT_NE(err.find(extension), std::string::npos) << err;
  }
  for (const auto& err : written) {
    for (const char* extension : {".csv", ".tsv", ".ods", ".xlsx"}) {
      EXPECT_NE(err.find(extension), std::string::npos) << err;
    }
    EXPECT_EQ(err.find(".tab"), std::string::npos) << err;
  }
}

// ODS as LibreOffice writes it: repeated empty cells and rows, runs of spaces as <text:s>,
// spans inside a paragraph, a comment on a cell, and a cell of two paragraphs.
TEST_F(SpreadsheetTest, OdsCellsReadAsTheyShow) {
  const std::string cells =
      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>נושא</text:p>"
      "</table:table-cell><table:table-cell table:number-columns-repeated=\"2\"/>"
      "<table:table-cell><text:p>רמה</text:p></table:table-cell><table:table-cell><text:p>שאלה"
      "</text:p></table:table-cell><table:table-cell><text:p>תשובה</text:p></table:table-cell>"
      "<table:table-cell table:number-columns-repeated=\"1020\"/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
      "table:number-columns-repeated=\"1024\"/></table:table-row>"
      "<table:table-row><table:table-cell><text:p>ערים</text:p><office:annotation><text:p>הערה"
      "</text:p></office:annotation></table:table-cell><table:table-cell "
      "table:number-columns-repeated=\"2\"/><table:table-cell office:value-type=\"float\" "
      "office:value=\"1\"><text:p>1</text:p></table:table-cell><table:table-cell><text:p>מהי "
      "<text:span>בירת</text:span>\n   צרפת?</text:p></table:table-cell><table:table-cell>"
      "<text:p>ניו<text:s text:c=\"2\"/>יורק</text:p></table:table-cell></table:table-row>"
      "<table:table-row><table:table-cell><text:p>ערים</text:p></table:table-cell>"
      "<table:table-cell table:number-columns-repeated=\"2\"/><table:table-cell><text:p>2"
      "</text:p></table:table-cell><table:table-cell><text:p>שורה</text:p><text:p>שנייה</text:p>"
      "</table:table-cell><table:table-cell><text:p>x</text:p></table:table-cell>"
      "</table:table-row>";
  const std::string content =
      "<office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
      "<office:spreadsheet><table:table table:name=\"דף1\">" +
      cells + "</table:table></office:spreadsheet></office:body></office:document-content>";
  WriteXlsx("quiz.ods", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
                         {"content.xml", content}});
  const ToolRun run = Run({"build", Path("quiz.ods"), Path("out")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("quiz.ods") + ": sheet \"דף1\", row 6, column E: error: ",
                      "line break inside the cell"))
      << run.err;
  for (const char* cell : {"row 5, column D", "row 5, column E", "row 5, column F"}) {
    EXPECT_EQ(run.err.find(cell), std::string::npos) << run.err;
  }

  Diagnostics diagnostics;
  const Workbook workbook = ReadOds(folder / "quiz.ods", "quiz.ods", diagnostics);
  ASSERT_EQ(diagnostics.ErrorCount(), 0u);
  ASSERT_EQ(workbook.sheets.size(), 1u);
  const Sheet& sheet = workbook.sheets[0];
  EXPECT_EQ(sheet.name, "דף1");
  ASSERT_EQ(sheet.rows.size(), 3u);
  EXPECT_EQ(sheet.rows[1].number, 5);
  const std::vector<std::pair<int, std::string>> row5 = {
      {1, "ערים"}, {4, "1"}, {5, "מהי בירת צרפת?"}, {6, "ניו  יורק"}};
  ASSERT_EQ(sheet.rows[1].cells.size(), row5.size());
  for (size_t i = 0; i < row5.size(); ++i) {
    EXPECT_EQ(sheet.rows[1].cells[i].column, row5[i].first);
    EXPECT_EQ(sheet.rows[1].cells[i].text, row5[i].second);
  }
  EXPECT_TRUE(sheet.rows[1].cells[1].number);
  EXPECT_EQ(sheet.rows[2].cells[2].text, "שורה\nשנייה");
}

// Build after export gives the same .dat bytes, in every format, for a pack of the game's own
// files (the frozen copy of the first sample pack, with its named question files) and for a
// teacher's sheet (whose export is the sheet itself).
TEST_F(SpreadsheetTest, BuildAfterExportGivesTheSameDatBytes) {
  ASSERT_EQ(Run({"build", HIMUR_DESIGN_PACK, Path("sample")}).status, 0);
  const std::string typed = FixedTeacherCsv() + "\r\nנכון,לא נכון,נגמר הזמן\r\nיפה,חבל,מהר\r\n";
  Write("typed.csv", typed);
  ASSERT_EQ(Run({"build", Path("typed.csv"), Path("teacher")}).status, 0);
  // Extra wrong answers before the first question, after one and at the end.
  WriteValidSource("src");
  Write("src/subjects/c.txt",
        "title: מדע\n- ליון\n- ניס\n1) מהי בירת צרפת?\n= פריז\n- מרסיי\n2) מהי בירת ספרד?\n"
        "= מדריד\n3) מהי בירת מלטה?\n= ולטה\n- ברצלונה\n- סביליה\n- בילבאו\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("extras")}).status, 0);
  // Own wrong answers beside extra ones: on the question's row, the extras on rows of their own.
  Write("src/subjects/c.txt",
        "title: מדע\n- ליון\n1) מהי בירת צרפת?\n= פריז\n* ניס\n- מרסיי\n2) מהי בירת ספרד?\n"
        "= מדריד\n* ולנסיה\n* מלגה\n* גרנדה\n* ברצלונה\n3) מהי בירת מלטה?\n= ולטה\n- סביליה\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("own")}).status, 0);
  for (const char* pack : {"sample", "teacher", "extras", "own"}) {
    for (const char* extension : {"csv", "tsv", "ods", "xlsx"}) {
      SCOPED_TRACE(std::string(pack) + " as " + extension);
      const std::string file = std::string(pack) + "." + extension;
      const ToolRun exported = Run({"export", Path(pack), Path(file)});
      ASSERT_EQ(exported.status, 0) << exported.err;
      EXPECT_EQ(exported.err, "");
      fs::remove_all(folder / "again");
      const ToolRun built = Run({"build", Path(file), Path("again")});
      ASSERT_EQ(built.status, 0) << built.err;
      EXPECT_EQ(DatFolderBytes("again"), DatFolderBytes(pack));
    }
  }
  // The teacher's own four columns come back as she typed them, after the byte-order mark by
  // which Excel reads the file as UTF-8.
  EXPECT_EQ(Read("teacher.csv"), "\xEF\xBB\xBF" + typed);
}

// With --sheet-per-subject every subject gets a sheet named by its title, without a subject
// column (a title no sheet can be named by keeps the column in a sheet "נושא N"); in CSV and
// TSV every subject is a table of its own. Each builds back to the same bytes.
TEST_F(SpreadsheetTest, ExportWithASheetPerSubjectBuildsBackToTheSameBytes) {
  WriteValidSource("src");
  Write("src/subjects/d.txt",
        "title: מה? איפה? מתי?\n1) מהי בירת צרפת?\n= פריז\n2) מהי בירת ספרד?\n= מדריד\n"
        "3) מהי בירת מלטה?\n= ולטה\n- ליון\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  for (const char* file :
       {"by-subject.ods", "by-subject.xlsx", "by-subject.csv", "by-subject.tsv"}) {
    SCOPED_TRACE(file);
    const ToolRun exported = Run({"export", "--sheet-per-subject", Path("dat"), Path(file)});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    fs::remove_all(folder / "again");
    ASSERT_EQ(Run({"build", Path(file), Path("again")}).status, 0);
    EXPECT_EQ(DatFolderBytes("again"), DatFolderBytes("dat"));
  }
  Diagnostics diagnostics;
  const Workbook sheets = ReadSpreadsheet(folder / "by-subject.xlsx", diagnostics);
  std::vector<std::string> names;
  for (const auto& sheet : sheets.sheets) names.push_back(sheet.name);
  EXPECT_EQ(names, (std::vector<std::string>{"גאוגרפיה", "היסטוריה", "מדע", "נושא 4", "הערות"}));
  const auto header = [&sheets](size_t sheet) {
    std::vector<std::string> texts;
    for (const auto& cell : sheets.sheets[sheet].rows[0].cells) texts.push_back(cell.text);
    return texts;
  };
  EXPECT_EQ(header(0), (std::vector<std::string>{"קובץ", "רמה", "שאלה", "תשובה"}));
  EXPECT_EQ(header(3),
            (std::vector<std::string>{"נושא", "קובץ", "רמה", "שאלה", "תשובה", "תשובה שגויה"}));
  // A CSV file holds one table a subject, each under its own header row.
  const Workbook table = ReadSpreadsheet(folder / "by-subject.csv", diagnostics);
  ASSERT_EQ(table.sheets.size(), 1u);
  int headers = 0;
  for (const auto& row : table.sheets[0].rows) headers += row.cells[0].text == "נושא";
  EXPECT_EQ(headers, 4);
  // The option is export's alone.
  EXPECT_EQ(Run({"build", "--sheet-per-subject", Path("src"), Path("out")}).status, 2);
}

TEST_F(SpreadsheetTest, ExportRefusesWhatWouldNotBuildBackAndWarnsOfHandMadeBytes) {
  ASSERT_EQ(Run({"build", HIMUR_DESIGN_PACK, Path("dat")}).status, 0);
  EXPECT_EQ(Run({"export", Path("dat"), Path("pack.pdf")}).status, 1);

  // A remark that ends in a space would lose it in a cell.
  Write("dat/true.dat", Lines({"2", "\x80\x81 ", "\x82"}));
  ToolRun run = Run({"export", Path("dat"), Path("pack.xlsx")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("dat/true.dat") + ":2: error: ", "builds back")) << run.err;
  EXPECT_FALSE(fs::exists(folder / "pack.xlsx"));

  // A count line with words after the number reads the same in the game; the export says
  // that the rebuilt file will differ.
  Write("dat/true.dat", Lines({"2 remarks", "\x80\x81", "\x82"}));
  run = Run({"export", Path("dat"), Path("pack.xlsx")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(HasLine(run.err, Path("dat/true.dat") + ":1: warning: ", "byte for byte")) << run.err;
  EXPECT_TRUE(fs::exists(folder / "pack.xlsx"));

  // A question file in a subfolder cannot be named in a spreadsheet.
  const std::string index = Read("dat/subject.dat");
  fs::create_directories(folder / "dat/q");
  fs::copy_file(folder / "dat/math.dat", folder / "dat/q/math.dat");
  std::string moved = index;
  moved.replace(moved.find("math.dat"), 8, "q/math.dat");
  Write("dat/subject.dat", moved);
  run = Run({"export", Path("dat"), Path("pack.xlsx")});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("dat/subject.dat") + ":", "\"q/math.dat\" cannot be named"))
      << run.err;
}

// The templates in the repository are what `template` writes: the explanation, the header rows
// and the example rows, read back; their columns are formatted as text.
TEST_F(SpreadsheetTest, TheShippedTemplatesAreWhatTheTemplateCommandWrites) {
  const Workbook expected = QuizTemplate(true);
  const auto texts = [](const SheetRow& row) {
    std::vector<std::string> cells;
    for (const auto& cell : row.cells) cells.push_back(cell.text);
    return cells;
  };
  for (const char* name : {"quiz.xlsx", "quiz.ods"}) {
    SCOPED_TRACE(name);
    const fs::path shipped = fs::path(HIMUR_SAMPLE_SOURCE) / "templates" / name;
    ASSERT_EQ(Run({"template", Path(name)}).status, 0);
    for (const fs::path& path : {shipped, folder / name}) {
      Diagnostics diagnostics;
      const Workbook workbook = ReadSpreadsheet(path, diagnostics);
      ASSERT_EQ(diagnostics.ErrorCount(), 0u) << path;
      ASSERT_EQ(workbook.sheets.size(), expected.sheets.size());
      for (size_t i = 0; i < expected.sheets.size(); ++i) {
        const Sheet& sheet = workbook.sheets[i];
        EXPECT_EQ(sheet.name, expected.sheets[i].name);
        ASSERT_EQ(sheet.rows.size(), expected.sheets[i].rows.size());
        for (size_t r = 0; r < sheet.rows.size(); ++r) {
          EXPECT_EQ(texts(sheet.rows[r]), texts(expected.sheets[i].rows[r]));
        }
      }
    }
  }
  // Every column is formatted as text: the built-in format "@" (49) in XLSX, a text data style
  // as the columns' default in ODS.
  Diagnostics unzipped;
  ZipReader xlsx(folder / "quiz.xlsx", "quiz.xlsx", unzipped);
  EXPECT_NE(MemberText(xlsx, "xl/styles.xml").find("numFmtId=\"49\""), std::string::npos);
  const std::string sheet = MemberText(xlsx, "xl/worksheets/sheet2.xml");
  EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"18\" customWidth=\"1\" style=\"2\"/>"),
            std::string::npos);
  ZipReader ods(folder / "quiz.ods", "quiz.ods", unzipped);
  const std::string content = MemberText(ods, "content.xml");
  EXPECT_NE(content.find("<number:text-style style:name=\"N1\">"), std::string::npos);
  EXPECT_NE(content.find("table:default-cell-style-name=\"ce2\""), std::string::npos);
  // A file of one table goes without the explanation; only the kinds the tool writes.
  ASSERT_EQ(Run({"template", Path("quiz.csv")}).status, 0);
  EXPECT_TRUE(Read("quiz.csv").starts_with("\xEF\xBB\xBFנושא,רמה,שאלה,תשובה"));
  EXPECT_EQ(Run({"template", Path("quiz.pdf")}).status, 1);
}

// The build passes over the sheet "הסבר": the template builds to the example's one subject,
// with no message about the explanation.
TEST_F(SpreadsheetTest, TheTemplatesExplanationIsNotReadByTheBuild) {
  ASSERT_EQ(Run({"template", Path("quiz.xlsx")}).status, 0);
  Diagnostics diagnostics;
  const ContentPack pack = ReadSpreadsheetPack(folder / "quiz.xlsx", diagnostics);
  EXPECT_EQ(diagnostics.ErrorCount(), 0u);
  for (const auto& d : diagnostics.All()) EXPECT_NE(d.place.sheet, kExplanationSheetName);
  ASSERT_EQ(pack.subjects.size(), 1u);
  EXPECT_EQ(ToReadingUtf8(pack.subjects[0].title.bytes), "בירות העולם");
  ASSERT_EQ(pack.questionFiles[0].questions.size(), 1u);  // the question with its own answers
  EXPECT_EQ(pack.questionFiles[0].questions[0].ownAnswers.size(), 3u);
  EXPECT_EQ(pack.messageFiles[0].messages.size(), 1u);
}

// The English template builds as the Hebrew one does: its sheet "Help" passed over, its
// English headers read, the example's one subject and its remark.
TEST_F(SpreadsheetTest, TheEnglishTemplateBuildsItsExample) {
  for (const char* name : {"quiz.xlsx", "quiz.ods"}) {
    SCOPED_TRACE(name);
    Diagnostics diagnostics;
    WriteSpreadsheet(folder / name, QuizTemplate(true, Language::kEnglish), diagnostics);
    ASSERT_EQ(diagnostics.ErrorCount(), 0u);
    const ContentPack pack = ReadSpreadsheetPack(folder / name, diagnostics);
    EXPECT_EQ(diagnostics.ErrorCount(), 0u);
    for (const auto& d : diagnostics.All()) EXPECT_NE(d.place.sheet, "Help") << d.message;
    ASSERT_EQ(pack.subjects.size(), 1u);
    EXPECT_EQ(ToReadingUtf8(pack.subjects[0].title.bytes), "World capitals");
    ASSERT_EQ(pack.questionFiles[0].questions.size(), 1u);  // the question with its own answers
    EXPECT_EQ(pack.questionFiles[0].questions[0].ownAnswers.size(), 3u);
    ASSERT_FALSE(pack.messageFiles.empty());
    EXPECT_EQ(pack.messageFiles[0].messages.size(), 1u);
  }
}

// One teacher's quiz of four columns as LibreOffice Calc saved it (tests/content_tool/libreoffice:
// ODS, XLSX, and CSV in UTF-8, UTF-16 "Unicode text" and Windows-1255): every file builds the
// same pack, which the game plays, and which exports back to the rows she typed.
TEST_F(SpreadsheetTest, LibreOfficeFilesOfOneQuizBuildTheSamePlayablePack) {
  const fs::path saved = HIMUR_LIBREOFFICE_FILES;
  ASSERT_EQ(Run({"build", (saved / "quiz.ods").string(), Path("ods")}).status, 0);
  for (const char* file :
       {"quiz.xlsx", "quiz-utf8.csv", "quiz-utf16.csv", "quiz-windows1255.csv"}) {
    SCOPED_TRACE(file);
    const std::string out = std::string("from-") + file;
    const ToolRun built = Run({"build", (saved / file).string(), Path(out)});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(DatFolderBytes(out), DatFolderBytes("ods"));
  }
  EXPECT_EQ(Run({"check", "--strict", Path("ods")}).status, 0);

  // A whole step of the game on it: four subjects offered, a question with four answers.
  PlaysPlatform platform;
  Game game(platform, folder / "ods");
  game.state.currentPlayer = 1;
  game.ChooseSubjectAndQuestion();
  EXPECT_FALSE(game.state.abortRequested);
  EXPECT_GE(game.state.questionLevel, 1);
  for (int j = 1; j <= 4; ++j) EXPECT_FALSE(game.state.answers[j].empty()) << j;

  // Exported back, its question rows are the rows of the saved sheet.
  ASSERT_EQ(Run({"export", Path("ods"), Path("back.csv")}).status, 0);
  const std::string back = Read("back.csv");
  std::ifstream typed(saved / "quiz-utf8.csv", std::ios::binary);
  std::string row;
  std::getline(typed, row);  // the header, in the export's own words
  while (std::getline(typed, row)) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    EXPECT_NE(back.find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace himur::content::testing
