// Zip reading and writing over libzip, with a bound on the size of a member read so that a
// damaged or hostile file cannot take all memory.
#include "sheets/zip_archive.h"

#include <zip.h>

#include "messages/message.h"

namespace himur::content {
namespace {

constexpr zip_uint64_t kLargestMember = 256u << 20;  // far beyond any quiz
constexpr time_t kMemberTime = 1262304000;           // 2010-01-01, for every member written

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

ZipReader::ZipReader(const std::filesystem::path& path, const std::string& file,
                     Diagnostics& diagnostics) {
  int code = 0;
  archive_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (archive_ == nullptr) {
    diagnostics.Error({file, 0}, Message("not a readable zip archive ({1})", ZipErrorText(code)));
  }
}

ZipReader::~ZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

std::optional<std::string> ZipReader::Read(const std::string& name) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive_, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      stat.size > kLargestMember) {
    return std::nullopt;
  }
  zip_file_t* member = zip_fopen(archive_, name.c_str(), 0);
  if (member == nullptr) return std::nullopt;
  std::string bytes(static_cast<size_t>(stat.size), '\0');
  const zip_int64_t got = zip_fread(member, bytes.data(), stat.size);
  zip_fclose(member);
  if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) return std::nullopt;
  return bytes;
}

void WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members,
              const Place& place, Diagnostics& diagnostics) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    diagnostics.Error(place, Message::Verbatim(ZipErrorText(code)));
    return;
  }
  for (const auto& member : members) {
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, member.name.c_str(), source, 0);
    if (index < 0) {
      if (source != nullptr) zip_source_free(source);
      diagnostics.Error(place, Message::Verbatim(zip_strerror(archive)));
      zip_discard(archive);
      return;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, at, member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, at, kMemberTime, 0);
  }
  if (zip_close(archive) != 0) {
    diagnostics.Error(place, Message::Verbatim(zip_strerror(archive)));
    zip_discard(archive);
  }
}

}  // namespace himur::content
