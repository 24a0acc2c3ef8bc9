// The all-or-nothing replacement of the output folder: the new files in a temporary folder
// beside it, each file and then the folder written on to the disk, swapped in with one rename
// where the file system can exchange two folders.
#include "cli/output_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "cli/build_leftovers.h"
#include "dat/dat_files.h"
#include "files/file_access.h"
#include "messages/message.h"
#include "rules/pack_files.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

std::string SystemError() {
  return std::strerror(errno);
}

// True when `out` may be replaced: missing, or a folder of .dat files only.
bool MayReplace(const fs::path& out, Diagnostics& diagnostics) {
  std::error_code error;
  const auto status = fs::symlink_status(out, error);
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) {
    diagnostics.Error({out.string(), 0}, Message("exists and is not a folder; not replaced"));
    return false;
  }
  std::error_code entryError;
  for (const auto& entry : fs::directory_iterator(out, error)) {
    if (!entry.is_regular_file(entryError) || entry.path().extension() != kDatExtension) {
      diagnostics.Error({out.string(), 0},
                        Message("holds {1}, which is not a content file; a folder is replaced "
                                "only when it holds nothing but .dat files",
                                entry.path().filename().string()));
      return false;
    }
  }
  if (error) {
    diagnostics.Error({out.string(), 0}, Message("cannot be read: {1}", FileProblem(error)));
    return false;
  }
  return true;
}

// Puts the finished folder `ready` at `out`; an old `out` is swapped out in one step and then
// removed. False (with `out` untouched) when the rename fails.
bool MoveIntoPlace(const fs::path& ready, const fs::path& out, Diagnostics& diagnostics) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(out, error))) {
    if (::rename(ready.c_str(), out.c_str()) == 0) return true;
    diagnostics.Error({out.string(), 0}, Message("cannot be created: {1}", SystemError()));
    return false;
  }
  if (::renameat2(AT_FDCWD, ready.c_str(), AT_FDCWD, out.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(ready, error);  // now the old folder
    return true;
  }
  // File systems without the exchange: move the old folder aside first.
  const fs::path old = ready.string() + ".old";
  if (::rename(out.c_str(), old.c_str()) != 0) {
    diagnostics.Error({out.string(), 0}, Message("cannot be replaced: {1}", SystemError()));
    return false;
  }
  if (::rename(ready.c_str(), out.c_str()) != 0) {
    diagnostics.Error({out.string(), 0}, Message("cannot be replaced: {1}", SystemError()));
    ::rename(old.c_str(), out.c_str());
    return false;
  }
  fs::remove_all(old, error);
  return true;
}

}  // namespace

void WriteDatFolder(const ContentPack& pack, const fs::path& out, Diagnostics& diagnostics) {
  fs::path target = out;
  if (!target.has_filename()) target = target.parent_path();  // "pack/" means "pack"
  if (!MayReplace(target, diagnostics)) return;
  fs::path parent = target.parent_path();
  if (parent.empty()) parent = ".";
  std::error_code error;
  fs::create_directories(parent, error);
  RemoveLeftoverFolders(parent, target.filename().string(), diagnostics);
  std::string pattern =
      (parent / (TemporaryFolderPrefix(target.filename().string()) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    diagnostics.Error({parent.string(), 0},
                      Message("cannot create a folder here: {1}", SystemError()));
    return;
  }
  const fs::path temporary = pattern;
  const FolderLock lock(temporary);  // tells later builds that this folder is in use
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), 0777 & ~mask);
  const ErrorWatch written(diagnostics);
  WriteDatFiles(pack, temporary, target, diagnostics);
  if (!written.Failed()) {
    if (const std::error_code synced = SyncFolder(temporary)) {
      diagnostics.Error({target.string(), 0},
                        Message("cannot be written: {1}", FileProblem(synced)));
    }
  }
  if (written.Failed() || !MoveIntoPlace(temporary, target, diagnostics)) {
    fs::remove_all(temporary, error);
    return;
  }
  // The swap itself, on to the disk; the pack is in place whatever this answers.
  SyncFolder(parent);
}

}  // namespace himur::content
