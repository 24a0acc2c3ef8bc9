// The zip container of XLSX and ODS files, through libzip: reading one member whole, and
// writing a new archive with fixed times so that the same content gives the same file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace himur::content {

class ZipReader {
 public:
  // Opens the archive; `problem` says why when it is not open afterwards.
  explicit ZipReader(const std::filesystem::path& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool IsOpen() const { return archive_ != nullptr; }
  const std::string& Problem() const { return problem_; }

  // The member's bytes; nullopt when it is missing, damaged or larger than the tool reads.
  std::optional<std::string> Read(const std::string& name);

 private:
  ::zip* archive_ = nullptr;
  std::string problem_;
};

struct ZipMember {
  std::string name;
  std::string bytes;
  bool stored = false;  // kept uncompressed (the "mimetype" member of an ODS file)
};

// Writes the members in order into a new archive at `path`; an empty result, or the reason
// it could not be written.
std::string WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members);

}  // namespace himur::content
