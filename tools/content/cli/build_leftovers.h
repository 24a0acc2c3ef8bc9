// The hidden temporary folders a build writes beside its output, and the removal of those
// that a stopped build left behind: recognised by name, by content and by holding no lock.
#pragma once

#include <filesystem>
#include <string>

#include "messages/diagnostics.h"

namespace himur::content {

// ".NAME.tmp-": how the temporary folders for the output folder NAME begin (mkdtemp adds six
// characters; a folder moved aside while replacing the output ends in ".old" too).
std::string TemporaryFolderPrefix(const std::string& outputName);

// Holds an exclusive lock on a folder for as long as it lives, so that another build can
// tell a folder in use from one left behind. The lock goes with the process, however it ends.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes, from `parent`, the temporary folders of `outputName` that no running build holds
// and that hold nothing but .dat files; each removal is a note. Anything else is left alone.
void RemoveLeftoverFolders(const std::filesystem::path& parent, const std::string& outputName,
                           Diagnostics& diagnostics);

}  // namespace himur::content
