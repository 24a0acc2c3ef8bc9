// The runtime error report's exact text and the table of operating-system errors: every
// errno the reader can meet maps to one code; the rest share a code of their own.
#include "content/content_errors.h"

#include <cerrno>
#include <cstdio>

namespace himur::content {
namespace {

struct SystemErrorRow {
  int errorNumber;
  SystemErrorCode result;
};

// Kept in step with the "Content errors" table of docs/content-files.md.
constexpr SystemErrorRow kSystemErrors[] = {
    {ENOENT, {2, "file not found"}},
    {ENOTDIR, {3, "path not found (a part of it is not a folder)"}},
    {ENAMETOOLONG, {3, "path not found (the name is too long)"}},
    {ELOOP, {3, "path not found (too many symbolic links)"}},
    {EMFILE, {4, "too many open files"}},
    {ENFILE, {4, "too many open files in the system"}},
    {EACCES, {5, "access denied"}},
    {EPERM, {5, "access denied"}},
    {EISDIR, {5, "access denied (it is a folder)"}},
    {ENOMEM, {8, "not enough memory to hold the file"}},
    {EFBIG, {8, "the file is too large to hold"}},
    {EOVERFLOW, {8, "the file is too large to hold"}},
    {EXDEV, {3, "path not found (a content file must lie inside the content folder)"}},
    {EIO, {100, "the file could not be read (input/output error)"}},
};
constexpr SystemErrorCode kOtherSystemError{99, "the operating system reported an error"};
constexpr SystemErrorCode kFolderMissing{3, "path not found (a folder on the way is missing)"};

// The segment of every location the content reader reports.
constexpr unsigned kContentSegment = 0x0001;

}  // namespace

SystemErrorCode CodeForSystemError(int errorNumber, bool folderMissing) {
  if (errorNumber == ENOENT && folderMissing) return kFolderMissing;
  for (const SystemErrorRow& row : kSystemErrors) {
    if (row.errorNumber == errorNumber) return row.result;
  }
  return kOtherSystemError;
}

std::string RuntimeErrorReport(int code, ErrorPlace place) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.\r\n", code & 0xFF,
                kContentSegment, static_cast<unsigned>(place));
  return line;
}

}  // namespace himur::content
