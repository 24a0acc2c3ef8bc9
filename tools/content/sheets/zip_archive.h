// The zip container of XLSX and ODS files, through libzip: the archive read whole through the
// file seam and its members inflated piece by piece within the limits, and a new archive
// written in memory with fixed times so that the same content gives the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/diagnostics.h"

struct zip;

namespace himur::content {

// How reading a member ended.
enum class MemberRead {
  kRead,
  kStopped,          // the taker asked to stop
  kMissing,          // no member of that name
  kTooLarge,         // it declares, or inflates to, more than a member may
  kArchiveTooLarge,  // the members read from the archive would inflate to more than it may
  kDamaged,          // libzip could not inflate it, or it inflates to another size than declared
};

// Reports at `place` why the member `name` was not read: too large, past the archive's total, or
// damaged. Read, stopped and missing members are the caller's to word.
void ReportMemberProblem(MemberRead read, const Place& place, const std::string& name,
                         Diagnostics& diagnostics);

class ZipReader {
 public:
  // Reads and opens the archive; when it is not a readable one, an error names `file`.
  ZipReader(const std::filesystem::path& path, const std::string& file, Diagnostics& diagnostics);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool IsOpen() const { return archive_ != nullptr; }

  // Hands the member's bytes to `take` as they are inflated, until it returns false.
  MemberRead Read(const std::string& name, const std::function<bool(std::string_view)>& take);
  // The same for the entry at `index` of Names(), where two entries may share one name.
  MemberRead ReadAt(uint64_t index, const std::function<bool(std::string_view)>& take);

  // The names of the archive's entries, in the order of its directory.
  std::vector<std::string> Names() const;
  // The size the entry at `index` declares, inflated; none when the directory does not say.
  std::optional<uint64_t> DeclaredSizeAt(uint64_t index) const;

 private:
  bool Open(const std::string& file, Diagnostics& diagnostics);

  std::string bytes_;  // the archive, read in place by libzip
  ::zip* archive_ = nullptr;
  uint64_t inflated_ = 0;  // of every member read so far, or declared by the one being read
};

struct ZipMember {
  std::string name;
  std::string bytes;
  bool stored = false;  // kept uncompressed (the "mimetype" member of an ODS file)
};

// The members in order as a new archive's bytes; when libzip fails, an error at `place` says
// why and the bytes are empty.
std::string ZipArchiveBytes(const std::vector<ZipMember>& members, const Place& place,
                            Diagnostics& diagnostics);

// The same archive written as the file `path` through the file seam.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members,
              const Place& place, Diagnostics& diagnostics);

}  // namespace himur::content
