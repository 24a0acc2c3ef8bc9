// The file operations over POSIX descriptors: a file is read at most one byte past its limit,
// so that no file is read whole to learn its size; names beneath a folder are resolved by the
// game's own content-folder rules.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "content/content_folder.h"
#include "files/file_access.h"

namespace himur::content {
namespace {

// Reads the open file `fd` and closes it.
FileRead ReadOpenFile(int fd, size_t limit) {
  FileRead read;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    read.bytes.reserve(std::min<size_t>(static_cast<size_t>(info.st_size), limit + 1));
  }
  char buffer[1 << 16];
  bool failed = false;
  while (read.bytes.size() <= limit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    failed = got < 0;
    if (got <= 0) break;
    read.bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (failed) return {FileReadStatus::kUnreadable, {}};
  if (read.bytes.size() > limit) return {FileReadStatus::kTooLarge, {}};
  return read;
}

}  // namespace

FileRead ReadFileWithin(const std::filesystem::path& path, size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {FileReadStatus::kUnreadable, {}};
  return ReadOpenFile(fd, limit);
}

FileRead ReadFileBeneathWithin(const std::filesystem::path& folder, const std::string& relative,
                               size_t limit) {
  const int fd = OpenFileBeneath(folder, relative);
  if (fd < 0) {
    return {errno == EXDEV ? FileReadStatus::kLeadsOutside : FileReadStatus::kUnreadable, {}};
  }
  return ReadOpenFile(fd, limit);
}

std::error_code WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file.fail()) return {};
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace himur::content
