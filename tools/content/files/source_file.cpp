// Reading a source through the file seam and decoding it, every problem an error at the file.
#include "files/source_file.h"

#include "content/content_folder.h"
#include "files/file_access.h"
#include "messages/message.h"
#include "visual/source_encoding.h"

namespace himur::content {
namespace {

std::string Decoded(FileRead read, const std::string& file, Diagnostics& diagnostics) {
  switch (read.status) {
    case FileReadStatus::kRead:
      return DecodeSourceBytes(std::move(read.bytes), file, diagnostics);
    case FileReadStatus::kUnreadable:
      diagnostics.Error({file, 0}, Message("cannot be read: {1}", FileProblem(read.error)));
      break;
    case FileReadStatus::kNotRegular:
      diagnostics.Error({file, 0}, Message("cannot be read: not a regular file"));
      break;
    case FileReadStatus::kTooLarge:
      diagnostics.Error({file, 0}, Message("larger than {1} MiB, the largest content file the "
                                           "game reads",
                                           kMaxContentFileBytes >> 20));
      break;
    case FileReadStatus::kLeadsOutside:
      diagnostics.Error(
          {file, 0}, Message("cannot be read: it is a link that leads out of the source folder"));
      break;
  }
  return {};
}

}  // namespace

// A source is never larger than the .dat file it becomes, so its limit is the game's.
std::string ReadSourceFile(const std::filesystem::path& path, Diagnostics& diagnostics) {
  return Decoded(ReadFileWithin(path, kMaxContentFileBytes), path.string(), diagnostics);
}

std::string ReadSourceFileBeneath(const std::filesystem::path& folder,
                                  const std::filesystem::path& path, Diagnostics& diagnostics) {
  const std::string relative = path.lexically_relative(folder).string();
  return Decoded(ReadFileBeneathWithin(folder, relative, kMaxContentFileBytes), path.string(),
                 diagnostics);
}

}  // namespace himur::content
