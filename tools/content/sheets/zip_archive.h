// The zip container of XLSX and ODS files, through libzip: reading one member whole, and
// writing a new archive with fixed times so that the same content gives the same file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "messages/diagnostics.h"

struct zip;

namespace himur::content {

class ZipReader {
 public:
  // Opens the archive; when it is not a readable one, an error names `file`.
  ZipReader(const std::filesystem::path& path, const std::string& file, Diagnostics& diagnostics);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool IsOpen() const { return archive_ != nullptr; }

  // The member's bytes; nullopt when it is missing, damaged or larger than the tool reads.
  std::optional<std::string> Read(const std::string& name);

 private:
  ::zip* archive_ = nullptr;
};

struct ZipMember {
  std::string name;
  std::string bytes;
  bool stored = false;  // kept uncompressed (the "mimetype" member of an ODS file)
};

// Writes the members in order into a new archive at `path`; when it cannot be written, an
// error at `place` says why.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members,
              const Place& place, Diagnostics& diagnostics);

}  // namespace himur::content
