// Opening content files beneath the content folder: openat2 with RESOLVE_BENEATH, or, on a
// kernel without it, a walk over the name's parts that reads every link and follows it only
// while it stays inside. A way out fails as EXDEV, which reports as a ".." name does.
#include "content/content_folder.h"

#include <fcntl.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <vector>

#include "content/content_bytes.h"
#include "content/content_errors.h"

namespace himur {
namespace {

constexpr int kMostLinks = 40;  // as the kernel allows on one path
constexpr int kFileFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::deque<std::string> PartsOf(std::string_view path) {
  std::deque<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string path = ".";
  for (const std::string& part : parts) path += "/" + part;
  return path;
}

// The walk: `resolved` holds only real folders beneath `root`, so the kernel follows no
// link when it resolves their joined path; each link met is read and spliced into the rest.
int WalkBeneath(int root, std::string_view name, int flags) {
  std::deque<std::string> pending = PartsOf(name);
  std::vector<std::string> resolved;
  int links = 0;
  while (!pending.empty()) {
    std::string part = std::move(pending.front());
    pending.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      if (resolved.empty()) return errno = EXDEV, -1;
      resolved.pop_back();
      continue;
    }
    resolved.push_back(std::move(part));
    const std::string path = Joined(resolved);
    struct stat info {};
    if (::fstatat(root, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    if (!S_ISLNK(info.st_mode)) continue;
    if (++links > kMostLinks) return errno = ELOOP, -1;
    std::string target(4096, '\0');
    const ssize_t length = ::readlinkat(root, path.c_str(), target.data(), target.size());
    if (length < 0) return -1;
    target.resize(static_cast<size_t>(length));
    if (target.empty() || target.front() == '/') return errno = EXDEV, -1;
    resolved.pop_back();
    std::deque<std::string> inner = PartsOf(target);
    pending.insert(pending.begin(), inner.begin(), inner.end());
  }
  return ::openat(root, Joined(resolved).c_str(), flags | O_NOFOLLOW);
}

int OpenBeneath(int root, const std::string& name, int flags, BeneathResolution resolution) {
#ifdef SYS_openat2
  if (resolution == BeneathResolution::kKernelOrWalk) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, root, name.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
  }
#else
  (void)resolution;
#endif
  return WalkBeneath(root, name, flags);
}

// Whether the folder that holds `name` exists beneath `root`: tells a missing file from a
// missing folder on the way.
bool HoldingFolderExists(int root, const std::string& name, BeneathResolution resolution) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return true;
  const int fd =
      OpenBeneath(root, name.substr(0, slash), O_PATH | O_DIRECTORY | O_CLOEXEC, resolution);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int ReadAll(int fd, std::string& bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EACCES;
  if (static_cast<uint64_t>(info.st_size) > kMaxContentFileBytes) return EFBIG;
  bytes.reserve(static_cast<size_t>(info.st_size));
  for (;;) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > kMaxContentFileBytes) return EFBIG;
  }
}

}  // namespace

bool IsSafeContentName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= name.size()) {
    const size_t slash = std::min(name.find('/', start), name.size());
    if (name.substr(start, slash - start) == "..") return false;
    start = slash + 1;
  }
  return true;
}

int OpenFileBeneath(const std::filesystem::path& folder, const std::string& name,
                    BeneathResolution resolution) {
  const Descriptor root(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) return -1;
  return OpenBeneath(root.get(), name, kFileFlags, resolution);
}

FileBytes ReadContentFile(const std::filesystem::path& folder, const std::string& name,
                          BeneathResolution resolution) {
  FileBytes result;
  result.name = name;
  const auto fail = [&](ErrorPlace place, int errorNumber, bool folderMissing) {
    const auto code = content::CodeForSystemError(errorNumber, folderMissing);
    result.error = ContentError{code.code, place, name, 0, code.words};
    result.systemError = errorNumber;
    return std::move(result);
  };
  const Descriptor root(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) return fail(ErrorPlace::kOpen, errno, true);
  // Non-blocking, so that a named pipe cannot hold the game; read-only, never written.
  const Descriptor file(OpenBeneath(root.get(), name, kFileFlags, resolution));
  if (file.get() < 0) {
    const int error = errno;
    return fail(ErrorPlace::kOpen, error, !HoldingFolderExists(root.get(), name, resolution));
  }
  std::string bytes;
  if (const int error = ReadAll(file.get(), bytes); error != 0) {
    return fail(ErrorPlace::kRead, error, false);
  }
  bytes.resize(content::ReadableContent(bytes).size());
  result.bytes = std::move(bytes);
  return result;
}

FileBytes ReadNamedContentFile(const std::filesystem::path& folder, std::string_view name) {
  const std::string used(name.substr(0, std::min(name.size(), kContentNameBytes)));
  if (used.empty()) {
    FileBytes refused;
    refused.error = {2, ErrorPlace::kOpen, "", 0, "content file without a name: file not found"};
    return refused;
  }
  if (!IsSafeContentName(used)) {
    FileBytes refused;
    refused.name = used;
    refused.error = {3, ErrorPlace::kOpen, used, 0,
                     "path not found (a content file must lie inside the content folder)"};
    return refused;
  }
  return ReadContentFile(folder, used);
}

}  // namespace himur
