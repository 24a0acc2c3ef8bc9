// Reading a content file whole from the content folder, with every part of its name, links
// included, resolved beneath that folder: no name or link leads outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_error.h"

namespace himur {

// The longest name the game uses (a longer one is cut), and the largest file it reads.
inline constexpr size_t kContentNameBytes = 79;
inline constexpr size_t kMaxContentFileBytes = size_t{64} << 20;

// How names are resolved beneath the folder: by the kernel (openat2 with RESOLVE_BENEATH,
// where the kernel has it) or by walking the name one part at a time, links read and
// followed by hand; the walk is the fallback, and a choice of its own for tests.
enum class BeneathResolution { kKernelOrWalk, kWalk };

struct FileBytes {
  std::string name;   // the name as it was opened
  std::string bytes;  // the readable content: everything before the first Ctrl-Z
  std::optional<ContentError> error;
  int systemError = 0;  // the operating system's error number behind `error`
};

// A name must stay inside the content folder: not empty, not absolute, no ".." part, no NUL.
bool IsSafeContentName(std::string_view name);

// A name as the game's passes give it: its first kContentNameBytes bytes are used; an empty
// name (code 2) and one that must not be opened (code 3, see IsSafeContentName) are refused
// before anything is opened; otherwise the file is read as ReadContentFile reads it.
FileBytes ReadNamedContentFile(const std::filesystem::path& folder, std::string_view name);

// Opens `name` read-only beneath `folder`, no link leading out of it (EXDEV when one would):
// a descriptor to close, or -1 with errno set.
int OpenFileBeneath(const std::filesystem::path& folder, const std::string& name,
                    BeneathResolution resolution = BeneathResolution::kKernelOrWalk);

// Reads `name` (already cut to kContentNameBytes) from `folder`. A failure to open or read
// it is an error with the report's code for the operating system's error (docs/content-files.md).
FileBytes ReadContentFile(const std::filesystem::path& folder, const std::string& name,
                          BeneathResolution resolution = BeneathResolution::kKernelOrWalk);

}  // namespace himur
