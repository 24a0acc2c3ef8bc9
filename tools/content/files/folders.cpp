// The check of a folder named by the user.
#include "files/folders.h"

#include <system_error>

#include "messages/message.h"

namespace himur::content {

bool IsFolderToRead(const std::filesystem::path& path, Diagnostics& diagnostics) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  diagnostics.Error({path.string(), 0}, Message("not a folder"));
  return false;
}

}  // namespace himur::content
