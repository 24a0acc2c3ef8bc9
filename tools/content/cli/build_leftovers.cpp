// Leftover temporary folders: a name of the form ".NAME.tmp-XXXXXX" (or with ".old"), a real
// folder holding only regular .dat files, and no build holding its lock.
#include "cli/build_leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

#include "messages/message.h"
#include "rules/pack_files.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

constexpr size_t kUniqueCharacters = 6;  // what mkdtemp puts in place of XXXXXX
constexpr std::string_view kMovedAside = ".old";

bool IsUniquePart(std::string_view part) {
  return part.size() == kUniqueCharacters && std::all_of(part.begin(), part.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

// The temporary folder a name belongs to (itself, or the one it was moved aside for), or
// empty when the name is not one of the build's.
std::string OwnerName(const std::string& name, const std::string& prefix) {
  if (!name.starts_with(prefix)) return {};
  std::string_view rest = std::string_view(name).substr(prefix.size());
  if (rest.ends_with(kMovedAside)) rest.remove_suffix(kMovedAside.size());
  if (!IsUniquePart(rest)) return {};
  return prefix + std::string(rest);
}

// True when the folder holds regular .dat files only (what a build writes), no links.
bool HoldsOnlyDatFiles(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError) ||
        entry.path().extension() != kDatExtension) {
      return false;
    }
  }
  return !error;
}

bool IsInUse(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(folder, error))) return false;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return true;  // cannot tell: leave it
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return locked;
}

}  // namespace

std::string TemporaryFolderPrefix(const std::string& outputName) {
  std::string prefix = ".";  // built piece by piece: GCC 12 misreads "." + string (-Wrestrict)
  prefix += outputName;
  prefix += ".tmp-";
  return prefix;
}

FolderLock::FolderLock(const fs::path& folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

void RemoveLeftoverFolders(const fs::path& parent, const std::string& outputName,
                           Diagnostics& diagnostics) {
  const std::string prefix = TemporaryFolderPrefix(outputName);
  std::vector<fs::path> leftovers;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    const std::string owner = OwnerName(name, prefix);
    std::error_code entryError;
    if (owner.empty() || entry.is_symlink(entryError) || !entry.is_directory(entryError)) continue;
    // A folder moved aside belongs to a build as long as that build's folder is locked.
    if (IsInUse(entry.path()) || (owner != name && IsInUse(parent / owner))) continue;
    if (HoldsOnlyDatFiles(entry.path())) leftovers.push_back(entry.path());
  }
  for (const auto& folder : leftovers) {
    fs::remove_all(folder, error);
    if (!error) {
      diagnostics.Note({folder.string(), 0},
                       Message("removed: left behind by a build that was stopped"));
    }
  }
}

}  // namespace himur::content
