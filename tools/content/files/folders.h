// A folder the tool is to read (a source folder, a .dat folder), named by the user: whether it
// is one.
#pragma once

#include <filesystem>

#include "messages/diagnostics.h"

namespace himur::content {

// True when `path` is a folder; otherwise an error at it says that it is not one.
bool IsFolderToRead(const std::filesystem::path& path, Diagnostics& diagnostics);

}  // namespace himur::content
