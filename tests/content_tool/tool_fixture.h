// A temporary folder for the tool's tests, with helpers to write source and .dat files into it
// and to run a command of the tool on it, capturing its output and exit status.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content_lines.h"
#include "messages/language.h"
#include "temporary_folder.h"

namespace himur::content::testing {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class ToolTest : public ::testing::Test {
 protected:
  ToolTest();
  ~ToolTest() override;

  // Writes a file (raw bytes) below the test folder, making its folders.
  void Write(const std::string& relative, std::string_view bytes);
  std::string Read(const std::string& relative) const;
  // Runs the tool in-process with these arguments (paths relative to the test folder are
  // the caller's business: pass Path(...)), its messages in `language` and `wording`.
  ToolRun Run(std::initializer_list<std::string> arguments, Language language = Language::kEnglish,
              Wording wording = Wording::kCommandLine);
  std::string Path(const std::string& relative) const { return (folder / relative).string(); }

  // A small, valid source folder at `relative`: four subjects a..d and the three remarks.
  void WriteValidSource(const std::string& relative);

  himur::TemporaryFolder temporary{"himur-content-test"};
  std::filesystem::path folder = temporary.path();
};

// The character the system's converter gives for one byte of `codePage`, or 0 where it has
// none (a test failure when it does not know the code page).
char32_t IconvCharacter(const char* codePage, unsigned char byte);

// True when some line of `output` starts with `start` and holds `words`.
bool HasLine(const std::string& output, const std::string& start, const std::string& words);

// The lines of `output` that report an error.
std::vector<std::string> ErrorLines(const std::string& output);

using himur::testing::Lines;

}  // namespace himur::content::testing
