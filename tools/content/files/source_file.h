// An author's file read whole and decoded as every source is (UTF-8, UTF-16 with a byte-order
// mark, Windows-1255), within the size of the largest file the game reads.
#pragma once

#include <filesystem>
#include <string>

#include "messages/diagnostics.h"

namespace himur::content {

// The file's text in UTF-8; a file that cannot be read, is larger than the game reads or
// is not in a known encoding is an error at it, and its text is then empty.
std::string ReadSourceFile(const std::filesystem::path& path, Diagnostics& diagnostics);

// The same for `path` inside the source folder `folder`, resolved beneath it: a link that
// leads out of the folder is refused, as the game refuses one.
std::string ReadSourceFileBeneath(const std::filesystem::path& folder,
                                  const std::filesystem::path& path, Diagnostics& diagnostics);

}  // namespace himur::content
