// Opening content files: the codes of the open failures, the names that must stay inside
// the content folder, subfolders, the 79-byte name limit, and the report of a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/content_files.h"
#include "game_fixture.h"
#include "platform/program_stop.h"

namespace himur::testing {
namespace {

class ContentOpenTest : public GameTest {
 protected:
  ContentFiles& files() { return game->content; }

  ProgramStop OpenStop(const std::string& name) {
    try {
      files().OpenContentFile(name);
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
  files().OpenContentFile("questions/geo.dat");
  EXPECT_EQ(files().ReadNumberLine(), 1);
  files().OpenContentFile("./questions/geo.dat");
  EXPECT_EQ(files().ReadNumberLine(), 1);
  files().OpenContentFile("..x.dat");
  EXPECT_EQ(files().ReadNumberLine(), 2);
}

TEST_F(ContentOpenTest, OnlyTheFirst79BytesOfANameAreUsed) {
  const std::string name79 = std::string(75, 'q') + ".dat";
  WriteContentFile(name79, "3\r\n");
  files().OpenContentFile(name79 + "ignored");
  EXPECT_EQ(files().ReadNumberLine(), 3);
  EXPECT_EQ(files().OpenFileName(), name79);
}

TEST_F(ContentOpenTest, ReopeningUsesTheCopyHeldInMemory) {
  WriteContentFile("m.dat", "1\r\nold\r\n");
  files().OpenContentFile("m.dat");
  WriteContentFile("m.dat", "1\r\nnew\r\n");
  files().OpenContentFile("m.dat");  // reopening the open file starts over in memory
  files().SkipLine();
  EXPECT_EQ(files().ReadTextLine().str(), "old");
  files().CloseContentFile();
  files().OpenContentFile("m.dat");
  files().SkipLine();
  EXPECT_EQ(files().ReadTextLine().str(), "new");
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
  const ChildResult missing = RunInChild([&] { files().OpenContentFile("true.dat"); });
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.standardOutput, "Runtime error 002 at 0001:0010.\r\n");
  EXPECT_EQ(missing.standardError, "true.dat: file not found\n");

  const ChildResult badCount = RunInChild([&] {
    files().OpenContentFile("subject.dat");
    files().ReadNumberLine();
  });
  EXPECT_EQ(badCount.status, 201);
  EXPECT_EQ(badCount.standardOutput, "Runtime error 201 at 0001:0030.\r\n");
  EXPECT_EQ(badCount.standardError, "subject.dat, line 1: 40000 is outside -32768..32767\n");
}

}  // namespace
}  // namespace himur::testing
