// The file operations of the authoring libraries that differ from one system to another: a
// whole file read within a size limit, by its path or beneath a folder, and a file written
// whole. file_access_posix.cpp holds the POSIX implementation (Linux, and emscripten's file
// system); nothing else in these libraries calls the system's file interface.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace himur::content {

enum class FileReadStatus {
  kRead,
  kUnreadable,    // missing, not a file, or the system refused it
  kTooLarge,      // larger than the limit; not read beyond it
  kLeadsOutside,  // a link on the way leads out of the folder it was read beneath
};

struct FileRead {
  FileReadStatus status = FileReadStatus::kRead;
  std::string bytes;  // the whole file when read
};

FileRead ReadFileWithin(const std::filesystem::path& path, size_t limit);

// `relative` inside `folder`, every part of it (links included) resolved beneath the folder.
FileRead ReadFileBeneathWithin(const std::filesystem::path& folder, const std::string& relative,
                               size_t limit);

// Writes `bytes` as the whole of `path`; the system's error when it fails.
std::error_code WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace himur::content
