// The file operations over POSIX descriptors: a file is read at most one byte past its limit,
// so that no file is read whole to learn its size, and opened without waiting, so that a named
// pipe cannot hold the tool; names beneath a folder are resolved by the game's own
// content-folder rules; a file is written under a name of its own and renamed into place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <random>

#include "content/content_folder.h"
#include "files/file_access.h"

namespace himur::content {
namespace {

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

std::error_code LastError() {
  return {errno != 0 ? errno : EIO, std::generic_category()};
}

FileRead Unreadable(std::error_code error) {
  return {FileReadStatus::kUnreadable, {}, error};
}

// Reads the open file `fd` and closes it.
FileRead ReadOpenFile(int fd, size_t limit) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool folder = S_ISDIR(info.st_mode);
    ::close(fd);
    if (folder) return Unreadable(std::make_error_code(std::errc::is_a_directory));
    return {FileReadStatus::kNotRegular, {}, {}};
  }
  FileRead read;
  read.bytes.reserve(std::min<size_t>(static_cast<size_t>(info.st_size), limit + 1));
  char buffer[1 << 16];
  std::error_code error;
  while (read.bytes.size() <= limit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = LastError();
    if (got <= 0) break;
    read.bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  if (error) return Unreadable(error);
  if (read.bytes.size() > limit) return {FileReadStatus::kTooLarge, {}, {}};
  return read;
}

// ".NAME.XXXXXX" beside `path`, XXXXXX a new random choice at every call.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path, std::random_device& seed) {
  constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name(1, '.');
  name += path.filename().string();
  name += '.';
  for (int i = 0; i < 6; ++i) name += kAlphabet[seed() % (sizeof kAlphabet - 1)];
  return path.parent_path() / name;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  return true;
}

// Writes the whole of `bytes` into the new file `fd` and closes it.
std::error_code WriteAndClose(int fd, std::string_view bytes) {
  errno = 0;
  std::error_code error = WriteAll(fd, bytes) ? std::error_code() : LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  return error;
}

}  // namespace

FileRead ReadFileWithin(const std::filesystem::path& path, size_t limit) {
  const int fd = ::open(path.c_str(), kReadFlags);
  if (fd < 0) return Unreadable(LastError());
  return ReadOpenFile(fd, limit);
}

FileRead ReadFileBeneathWithin(const std::filesystem::path& folder, const std::string& relative,
                               size_t limit) {
  const int fd = OpenFileBeneath(folder, relative);
  if (fd < 0) {
    if (errno == EXDEV) return {FileReadStatus::kLeadsOutside, {}, {}};
    return Unreadable(LastError());
  }
  return ReadOpenFile(fd, limit);
}

std::optional<int> ModifiedYear(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  std::tm time{};
  const std::time_t modified = info.st_mtime;
  if (::gmtime_r(&modified, &time) == nullptr) return std::nullopt;
  return time.tm_year + 1900;
}

std::error_code WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  constexpr int kAttempts = 64;
  std::random_device seed;
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    temporary = TemporaryBeside(path, seed);
    fd = ::open(temporary.c_str(), kWriteFlags, 0666);
    if (fd < 0 && errno != EEXIST) return LastError();
  }
  if (fd < 0) return std::make_error_code(std::errc::file_exists);
  std::error_code error = WriteAndClose(fd, bytes);
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
  if (error) ::unlink(temporary.c_str());
  return error;
}

std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), kWriteFlags, 0666);
  if (fd < 0) return LastError();
  return WriteAndClose(fd, bytes);
}

}  // namespace himur::content
