// The file operations of the authoring libraries that differ from one system to another: a
// whole file read within a size limit, by its path or beneath a folder, and a file written
// whole. file_access_posix.cpp holds the POSIX implementation (Linux, and emscripten's file
// system); nothing else in these libraries calls the system's file interface.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "messages/message.h"

namespace himur::content {

enum class FileReadStatus {
  kRead,
  kUnreadable,    // missing, or the system refused it: `error` says why
  kNotRegular,    // a folder, a named pipe, a device: nothing a reader should wait on
  kTooLarge,      // larger than the limit; not read beyond it
  kLeadsOutside,  // a link on the way leads out of the folder it was read beneath
};

struct FileRead {
  FileReadStatus status = FileReadStatus::kRead;
  std::string bytes;           // the whole file when read
  std::error_code error = {};  // the system's reason when unreadable
};

FileRead ReadFileWithin(const std::filesystem::path& path, size_t limit);

// `relative` inside `folder`, every part of it (links included) resolved beneath the folder.
FileRead ReadFileBeneathWithin(const std::filesystem::path& folder, const std::string& relative,
                               size_t limit);

// Writes `bytes` as the whole of `path`: into a new file beside it, made with O_CREAT, O_EXCL
// and O_NOFOLLOW under a name of its own, that then replaces `path` at once. A link planted
// at either name is never followed, and a failure leaves `path` as it was. The system's error
// when it fails.
std::error_code WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Writes `bytes` as the new file `path`, made with O_CREAT, O_EXCL and O_NOFOLLOW: it fails
// when anything is there already (in a folder the caller has just made, nothing is).
std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// The year (UTC) of the last change of the file at `path`; none when it cannot be told.
std::optional<int> ModifiedYear(const std::filesystem::path& path);

// The reason of a failed read or write in the tool's words: "permission denied", "no space
// left on the device", ...
Message FileProblem(std::error_code error);

}  // namespace himur::content
