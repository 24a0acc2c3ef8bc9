// A folder of its own under the temporary directory for one test or benchmark, removed with
// all it holds at the end, and the CR LF lines that content files are written with.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace himur::testing {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "himur-test");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file (raw bytes) below the folder, making the folders on the way.
  void Write(const std::string& relative, std::string_view bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// CR LF lines joined: Lines({"2", "a"}) is "2\r\na\r\n".
std::string Lines(std::initializer_list<std::string_view> lines);

}  // namespace himur::testing
