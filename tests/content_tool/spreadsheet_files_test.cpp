// Spreadsheet files as a stranger could hand them to the tool and as the tool writes them: a
// file that cannot be read is one error naming it and the reason, an export writes around a
// link planted beside it, and a cell a spreadsheet program would evaluate is written as text
// and read back as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

class SpreadsheetFilesTest : public ToolTest {
 protected:
  // The frozen pack of the game's own files built into "dat".
  void BuildSample() { ASSERT_EQ(Run({"build", HIMUR_DESIGN_PACK, Path("dat")}).status, 0); }

  std::vector<std::string> Entries(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / relative)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Whatever the source, its one error names it and says why; no second error without a
// place follows ("no subjects"), and nothing waits on a named pipe.
TEST_F(SpreadsheetFilesTest, AnUnreadableSourceIsOneErrorWithItsReason) {
  ASSERT_EQ(::mkfifo(Path("pipe.csv").c_str(), 0600), 0);
  Write("garbage.ods", "not a zip at all");
  const std::pair<const char*, const char*> cases[] = {
      {"pipe.csv", "not a regular file"},
      {"missing.xlsx", "no such file or folder"},
      {"missing-folder", "not a folder"},
      {"garbage.ods", "not a readable zip archive"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    for (const char* command : {"build", "preview"}) {
      const ToolRun run = Run({command, Path(name), Path("out")});
      EXPECT_EQ(run.status, 1);
      const std::vector<std::string> errors = ErrorLines(run.err);
      ASSERT_EQ(errors.size(), 1u) << run.err;
      EXPECT_TRUE(HasLine(errors.front(), Path(name) + ": error: ", reason)) << run.err;
    }
  }
}

// A link planted at the old fixed temporary name, and one at the output itself, lead to a
// victim file: no format writes through either, and nothing is left beside the output.
TEST_F(SpreadsheetFilesTest, ExportWritesAroundPlantedLinks) {
  BuildSample();
  Write("victim.txt", "precious");
  for (const char* extension : {"csv", "tsv", "ods", "xlsx"}) {
    SCOPED_TRACE(extension);
    const std::string out = std::string("out-") + extension;
    const std::string file = std::string("pack.") + extension;
    fs::create_directories(folder / out);
    fs::create_symlink(folder / "victim.txt", folder / out / ("." + file + ".writing"));
    fs::create_symlink(folder / "victim.txt", folder / out / file);
    const ToolRun run = Run({"export", Path("dat"), Path(out + "/" + file)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read("victim.txt"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / out / file)));
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"." + file + ".writing", file}));
  }
}

// Into a folder that is missing, or that it may not write (unless the tests run as root,
// who may), the export says why, once.
TEST_F(SpreadsheetFilesTest, AnExportThatCannotBeWrittenSaysWhy) {
  BuildSample();
  std::vector<std::pair<std::string, std::string>> cases = {
      {"missing/pack.csv", "cannot be written: no such file or folder"},
      {"dat/subject.dat/pack.xlsx", "cannot be written: a part of the path is not a folder"},
  };
  fs::create_directories(folder / "locked");
  fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0)
    cases.emplace_back("locked/pack.ods", "cannot be written: permission denied");
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    const ToolRun run = Run({"export", Path("dat"), Path(file)});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> errors = ErrorLines(run.err);
    ASSERT_EQ(errors.size(), 1u) << run.err;
    EXPECT_TRUE(HasLine(errors.front(), Path(file) + ": error: " + reason, "")) << run.err;
    EXPECT_EQ(errors.front().find("written: cannot be written"), std::string::npos);
  }
  fs::permissions(folder / "locked", fs::perms::owner_all);
}

// Texts that start like a formula are written with the text mark "'", texts that start with
// the mark already get one more, and a negative number stays a number: each is read back as
// it was, so that the pack builds again to the same bytes.
TEST_F(SpreadsheetFilesTest, FormulaCellsAreWrittenAsTextAndReadBackAsTheyWere) {
  const std::string header = "נושא,רמה,שאלה,תשובה\r\n";
  // As a teacher types them in a CSV file: the mark before a formula makes it text.
  const std::vector<std::pair<std::string, std::string>> answers = {
      {"'=1+1", "=1+1"}, {"'+972", "+972"}, {"'@home", "@home"}, {"'-x", "-x"},
      {"-5", "-5"},      {"''=5", "'=5"},   {"'abc", "'abc"},    {"'-5", "'-5"},
  };
  std::string csv = header;
  const char* titles[] = {"א", "ב", "ג", "ד"};
  for (const char* title : titles) {
    for (size_t i = 0; i < answers.size(); ++i) {
      csv += std::string(title) + "," + std::to_string(i % 3 + 1) + ",שאלה " + std::to_string(i) +
             "?," + answers[i].first + "\r\n";
    }
  }
  Write("typed.csv", csv);
  ASSERT_EQ(Run({"build", Path("typed.csv"), Path("dat")}).status, 0);
  // The answers as the pack holds them: the mark is gone where it marked a formula.
  const ToolRun shown = Run({"show", Path("dat")});
  for (const auto& [typed, text] : answers) {
    EXPECT_TRUE(HasLine(shown.out, "= " + text, "")) << typed << "\n" << shown.out;
  }
  // In one table, and in a table a subject (--sheet-per-subject), after the byte-order mark.
  for (const char* extension : {"csv", "tsv"}) {
    for (const bool perSubject : {false, true}) {
      SCOPED_TRACE(std::string(extension) + (perSubject ? " --sheet-per-subject" : ""));
      const std::string file = std::string("pack.") + extension;
      const ToolRun exported = perSubject
                                   ? Run({"export", "--sheet-per-subject", Path("dat"), Path(file)})
                                   : Run({"export", Path("dat"), Path(file)});
      ASSERT_EQ(exported.status, 0) << exported.err;
      const std::string written = Read(file);
      EXPECT_TRUE(written.starts_with("\xEF\xBB\xBFנושא"));
      const char separator = std::string(extension) == "csv" ? ',' : '\t';
      for (const auto& [typed, text] : answers) {
        EXPECT_NE(written.find(separator + typed + "\r\n"), std::string::npos) << typed;
      }
      fs::remove_all(folder / "again");
      ASSERT_EQ(Run({"build", Path(file), Path("again")}).status, 0);
      for (const char* name : {"subject.dat", "subject1.dat", "subject4.dat", "true.dat"}) {
        EXPECT_EQ(Read(std::string("again/") + name), Read(std::string("dat/") + name)) << name;
      }
    }
  }
}

}  // namespace
}  // namespace himur::content::testing
