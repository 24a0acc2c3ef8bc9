// The check of a folder named by the user.
#include "files/folders.h"

#include <system_error>

#include "messages/message.h"

namespace himur::content {

bool IsFolderToRead(const std::filesystem::path& path, Diagnostics& diagnostics) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  const bool exists = std::filesystem::exists(path, error);
  diagnostics.Error({path.string(), 0},
                    exists ? Message("not a folder") : Message("no such file or folder"));
  return false;
}

}  // namespace himur::content
