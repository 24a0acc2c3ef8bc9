// A folder of its own under the system's temporary folder, removed with all it holds at the
// end: the content folder of a scripted game, of a test or of a benchmark.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace himur {

class TemporaryFolder {
 public:
  // Made afresh (mkdtemp) as PREFIX-XXXXXX; throws std::runtime_error when it cannot be.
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

}  // namespace himur
