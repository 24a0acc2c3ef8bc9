// Opening content files: the codes of the open failures, the names that must stay inside
// the content folder, subfolders, the 79-byte name limit, and the report of a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_files.h"
#include "content/content_folder.h"
#include "game_fixture.h"
#include "platform/program_stop.h"

namespace himur::testing {
namespace {

class ContentOpenTest : public GameTest {
 protected:
  ContentFiles& files() { return content_; }

  ContentFiles content_{platform, folder};

  ProgramStop OpenStop(const std::string& name) {
    try {
      files().OpenMessageFile(name);
    } catch (const ProgramStop& stop) {
      return stop;
    }
    ADD_FAILURE() << name << " was opened";
    return {};
  }
};

struct OpenCase {
  const char* name;
  std::string fileName;
  int code;
  std::string standardError;
};

TEST_F(ContentOpenTest, OpenFailuresHaveTheirCodes) {
  WriteContentFile("questions/geo.dat", "1\r\n");
  std::filesystem::create_directories(folder / "folder.dat");
  const OpenCase cases[] = {
      {"missing file", "missing.dat", 2, "missing.dat: file not found\n"},
      {"missing folder on the way", "nofolder/geo.dat", 3,
       "nofolder/geo.dat: path not found (a folder on the way is missing)\n"},
      {"a file used as a folder", "questions/geo.dat/x.dat", 3,
       "questions/geo.dat/x.dat: path not found (a part of it is not a folder)\n"},
      {"a folder is not a content file", "folder.dat", 5,
       "folder.dat: access denied (it is a folder)\n"},
      {"parent folder", "../geo.dat", 3,
       "../geo.dat: path not found (a content file must lie inside the content folder)\n"},
      {"parent folder inside the name", "questions/../../geo.dat", 3,
       "questions/../../geo.dat: path not found (a content file must lie inside the content "
       "folder)\n"},
      {"even a harmless parent part", "questions/../questions/geo.dat", 3,
       "questions/../questions/geo.dat: path not found (a content file must lie inside the "
       "content folder)\n"},
      {"absolute name", "/etc/hostname", 3,
       "/etc/hostname: path not found (a content file must lie inside the content folder)\n"},
      {"empty name", "", 2, "content file without a name: file not found\n"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramStop stop = OpenStop(c.fileName);
    EXPECT_EQ(stop.status, c.code);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Runtime error %03d at 0001:0010.\r\n", c.code);
    if (c.code == 5)
      std::snprintf(expected, sizeof expected, "Runtime error 005 at 0001:0020.\r\n");
    EXPECT_EQ(stop.standardOutput, expected);
    EXPECT_EQ(stop.standardError, c.standardError);
  }
}

TEST_F(ContentOpenTest, SubfoldersAndDottedNamesOpen) {
  WriteContentFile("questions/geo.dat", "1\r\n");
  WriteContentFile("..x.dat", "2\r\n");
  EXPECT_EQ(files().OpenQuestionFile("questions/geo.dat").Count(), 1);
  EXPECT_EQ(files().OpenQuestionFile("./questions/geo.dat").Count(), 1);
  EXPECT_EQ(files().OpenQuestionFile("..x.dat").Count(), 2);
}

TEST_F(ContentOpenTest, OnlyTheFirst79BytesOfANameAreUsed) {
  const std::string name79 = std::string(75, 'q') + ".dat";
  WriteContentFile(name79, "3\r\n");
  const MessageFile file = files().OpenMessageFile(name79 + "ignored");
  EXPECT_EQ(file.Count(), 3);
  EXPECT_EQ(file.Name(), name79);
}

TEST_F(ContentOpenTest, EveryOpenReadsTheFileAnew) {
  WriteContentFile("m.dat", "1\r\nold\r\n");
  const MessageFile before = files().OpenMessageFile("m.dat");
  WriteContentFile("m.dat", "1\r\nnew\r\n");
  EXPECT_EQ(before.Text(before.Messages()[0]), "old");  // what a step opened stays as read
  const MessageFile after = files().OpenMessageFile("m.dat");
  EXPECT_EQ(after.Text(after.Messages()[0]), "new");
}

// Links: those that stay inside the folder work; those that lead out, straight or through a
// folder on the way, are refused as a ".." name is, by the kernel's resolution and the walk.
TEST_F(ContentOpenTest, LinksMustStayInsideTheContentFolder) {
  namespace fs = std::filesystem;
  const fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
  fs::create_directories(outside / "deep");
  {
    std::ofstream(outside / "secret.dat", std::ios::binary) << "secret words\r\n";
    std::ofstream(outside / "deep" / "q.dat", std::ios::binary) << "1\r\n";
  }
  WriteContentFile("questions/geo.dat", "4\r\n");
  fs::create_symlink("questions/geo.dat", folder / "inside.dat");
  fs::create_symlink("../questions/geo.dat", folder / "questions" / "up.dat");
  fs::create_directories(folder / "sub");
  fs::create_symlink("../questions", folder / "sub" / "q");
  fs::create_symlink(outside / "secret.dat", folder / "absolute.dat");
  fs::create_symlink("../" + outside.filename().string() + "/secret.dat", folder / "relative.dat");
  fs::create_symlink(outside, folder / "away");
  fs::create_symlink("loop.dat", folder / "loop.dat");
  struct LinkCase {
    const char* name;
    int code;  // 0: opens, with the count 4
  };
  const LinkCase cases[] = {
      {"inside.dat", 0},   {"questions/up.dat", 0}, {"sub/q/geo.dat", 0},   {"absolute.dat", 3},
      {"relative.dat", 3}, {"away/secret.dat", 3},  {"away/deep/q.dat", 3}, {"loop.dat", 3},
  };
  for (const BeneathResolution resolution :
       {BeneathResolution::kKernelOrWalk, BeneathResolution::kWalk}) {
    for (const LinkCase& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.name << " walk " << (resolution == BeneathResolution::kWalk));
      const FileBytes file = ReadContentFile(folder, c.name, resolution);
      if (c.code == 0) {
        ASSERT_FALSE(file.error) << file.error->Describe();
        EXPECT_EQ(file.bytes, "4\r\n");
      } else {
        ASSERT_TRUE(file.error);
        EXPECT_EQ(file.error->code, c.code);
        EXPECT_EQ(file.bytes, "");
      }
    }
  }
  // The game's report for a link out is the one for a ".." name, and shows nothing of it.
  const ProgramStop stop = OpenStop("relative.dat");
  EXPECT_EQ(stop.status, 3);
  EXPECT_EQ(stop.standardOutput, "Runtime error 003 at 0001:0010.\r\n");
  EXPECT_EQ(stop.standardError,
            "relative.dat: path not found (a content file must lie inside the content folder)\n");
  fs::remove_all(outside);
}

// Runs `body` in a child process that writes a stop as the program entry does, and returns
// the child's standard output, standard error and exit status.
struct ChildResult {
  std::string standardOutput;
  std::string standardError;
  int status = -1;
};

template <typename Body>
ChildResult RunInChild(Body body) {
  std::fflush(nullptr);
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  const pid_t pid = fork();
  if (pid == 0) {
    int status = 0;
    ProgramStop stop;
    try {
      body();
    } catch (const ProgramStop& s) {
      stop = s;
      status = s.status;
    }
    (void)!write(fileno(out), stop.standardOutput.data(), stop.standardOutput.size());
    (void)!write(fileno(err), stop.standardError.data(), stop.standardError.size());
    _exit(status);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  const auto slurp = [](FILE* f) {
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    std::fclose(f);
    return s;
  };
  ChildResult result{slurp(out), slurp(err), WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1};
  return result;
}

TEST_F(ContentOpenTest, ChildProcessEndsWithTheExactReportAndStatus) {
  WriteContentFile("subject.dat", "40000\r\n");
  const ChildResult missing = RunInChild([&] { files().OpenMessageFile("true.dat"); });
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.standardOutput, "Runtime error 002 at 0001:0010.\r\n");
  EXPECT_EQ(missing.standardError, "true.dat: file not found\n");

  const ChildResult badCount = RunInChild([&] { files().OpenSubjectIndex(); });
  EXPECT_EQ(badCount.status, 201);
  EXPECT_EQ(badCount.standardOutput, "Runtime error 201 at 0001:0030.\r\n");
  EXPECT_EQ(badCount.standardError, "subject.dat, line 1: 40000 is outside -32768..32767\n");
}

}  // namespace
}  // namespace himur::testing
