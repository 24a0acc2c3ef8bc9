// The temporary folder of a test and the content-line helper.
#include "temporary_folder.h"

#include <fstream>
#include <iterator>
#include <random>

namespace himur::testing {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() /
          (std::string(prefix) + "-" + std::to_string(device()) + "-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TemporaryFolder::Write(const std::string& relative, std::string_view bytes) const {
  const auto path = path_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TemporaryFolder::Read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (const auto line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

}  // namespace himur::testing
