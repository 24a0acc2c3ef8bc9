// Zip reading and writing over libzip. The archive is read into memory within its limit and
// its directory's count checked before libzip builds the directory; a member is refused from
// its declared size and stopped once its inflated bytes pass it, and all members of one
// archive together are held to the archive's limit, so that no zip can take all memory.
#include "sheets/zip_archive.h"

#include <zip.h>

#include <algorithm>

#include "files/file_access.h"
#include "messages/message.h"
#include "sheets/sheet_limits.h"

namespace himur::content {

void ReportMemberProblem(MemberRead read, const Place& place, const std::string& name,
                         Diagnostics& diagnostics) {
  switch (read) {
    case MemberRead::kRead:
    case MemberRead::kStopped:
    case MemberRead::kMissing:
      return;
    case MemberRead::kTooLarge:
      diagnostics.Error(place, Message("{1} is too large: larger than {2} MiB, the largest "
                                       "content file the game reads",
                                       name, kSheetLimits.memberBytes >> 20));
      return;
    case MemberRead::kArchiveTooLarge:
      diagnostics.Error(place, Message("{1} is not read: the parts of the file would inflate to "
                                       "more than {2} MiB in all",
                                       name, kSheetLimits.archiveBytes >> 20));
      return;
    case MemberRead::kDamaged:
      diagnostics.Error(place, Message("{1} is damaged: it cannot be inflated to the size it "
                                       "declares",
                                       name));
      return;
  }
}
namespace {

constexpr time_t kMemberTime = 1262304000;  // 2010-01-01, for every member written
constexpr size_t kPieceBytes = 1 << 16;

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

uint64_t LittleEndian(std::string_view bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The number of entries the end of the central directory declares (its ZIP64 record's, when
// there is one), or 0 when there is no end record: libzip then says what is wrong.
uint64_t DeclaredEntries(std::string_view bytes) {
  constexpr size_t kEndRecord = 22;
  constexpr size_t kLocator = 20;
  constexpr size_t kLongestComment = 65535;
  if (bytes.size() < kEndRecord) return 0;
  const size_t lowest =
      bytes.size() > kEndRecord + kLongestComment ? bytes.size() - kEndRecord - kLongestComment : 0;
  for (size_t at = bytes.size() - kEndRecord + 1; at-- > lowest;) {
    if (LittleEndian(bytes, at, 4) != 0x06054b50) continue;
    uint64_t entries = LittleEndian(bytes, at + 10, 2);
    if (at >= kLocator && LittleEndian(bytes, at - kLocator, 4) == 0x07064b50) {
      const uint64_t record = LittleEndian(bytes, at - kLocator + 8, 8);
      if (record + 40 <= bytes.size() && LittleEndian(bytes, record, 4) == 0x06064b50) {
        entries = std::max(entries, LittleEndian(bytes, record + 32, 8));
      }
    }
    return entries;
  }
  return 0;
}

}  // namespace

ZipReader::ZipReader(const std::filesystem::path& path, const std::string& file,
                     Diagnostics& diagnostics) {
  FileRead read = ReadFileWithin(path, kSheetLimits.archiveBytes);
  switch (read.status) {
    case FileReadStatus::kRead:
      bytes_ = std::move(read.bytes);
      Open(file, diagnostics);
      return;
    case FileReadStatus::kTooLarge:
      diagnostics.Error({file, 0}, Message("too large: larger than {1} MiB, which no quiz "
                                           "spreadsheet comes near",
                                           kSheetLimits.archiveBytes >> 20));
      return;
    case FileReadStatus::kNotRegular:
      diagnostics.Error({file, 0}, Message("cannot be read: not a regular file"));
      return;
    case FileReadStatus::kUnreadable:
    case FileReadStatus::kLeadsOutside:
      diagnostics.Error({file, 0}, Message("cannot be read: {1}", FileProblem(read.error)));
      return;
  }
}

bool ZipReader::Open(const std::string& file, Diagnostics& diagnostics) {
  const uint64_t entries = DeclaredEntries(bytes_);
  if (entries > kSheetLimits.entries) {
    diagnostics.Error({file, 0}, Message("the zip archive declares {1} entries, more than the "
                                         "{2} the tool reads",
                                         entries, kSheetLimits.entries));
    return false;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) zip_source_free(source);
  }
  if (archive_ == nullptr) {
    diagnostics.Error({file, 0}, Message("not a readable zip archive ({1})",
                                         ZipErrorText(zip_error_code_zip(&error))));
  }
  zip_error_fini(&error);
  return archive_ != nullptr;
}

ZipReader::~ZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

MemberRead ZipReader::Read(const std::string& name,
                           const std::function<bool(std::string_view)>& take) {
  if (archive_ == nullptr) return MemberRead::kMissing;
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  if (index < 0) return MemberRead::kMissing;
  return ReadAt(static_cast<uint64_t>(index), take);
}

std::vector<std::string> ZipReader::Names() const {
  std::vector<std::string> names;
  if (archive_ == nullptr) return names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    names.emplace_back(name == nullptr ? "" : name);
  }
  return names;
}

std::optional<uint64_t> ZipReader::DeclaredSizeAt(uint64_t index) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (archive_ == nullptr || zip_stat_index(archive_, index, 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE)) {
    return std::nullopt;
  }
  return stat.size;
}

MemberRead ZipReader::ReadAt(uint64_t index, const std::function<bool(std::string_view)>& take) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (archive_ == nullptr || zip_stat_index(archive_, index, 0, &stat) != 0) {
    return MemberRead::kMissing;
  }
  if (!(stat.valid & ZIP_STAT_SIZE)) return MemberRead::kDamaged;
  if (stat.size > kSheetLimits.memberBytes) return MemberRead::kTooLarge;
  if (stat.size > kSheetLimits.archiveBytes - inflated_) return MemberRead::kArchiveTooLarge;
  inflated_ += stat.size;
  zip_file_t* member = zip_fopen_index(archive_, index, 0);
  if (member == nullptr) return MemberRead::kDamaged;
  std::string piece(kPieceBytes, '\0');
  uint64_t read = 0;
  MemberRead result = MemberRead::kRead;
  for (;;) {
    const zip_int64_t got = zip_fread(member, piece.data(), piece.size());
    if (got < 0) result = MemberRead::kDamaged;
    if (got <= 0) break;
    read += static_cast<uint64_t>(got);
    if (read > stat.size) {
      result = MemberRead::kDamaged;
      break;
    }
    if (!take(std::string_view(piece.data(), static_cast<size_t>(got)))) {
      result = MemberRead::kStopped;
      break;
    }
  }
  zip_fclose(member);
  if (result == MemberRead::kRead && read != stat.size) result = MemberRead::kDamaged;
  return result;
}

std::string ZipArchiveBytes(const std::vector<ZipMember>& members, const Place& place,
                            Diagnostics& diagnostics) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = target == nullptr ? nullptr : zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    diagnostics.Error(place,
                      Message("cannot be written: {1}", ZipErrorText(zip_error_code_zip(&error))));
    if (target != nullptr) zip_source_free(target);
    zip_error_fini(&error);
    return {};
  }
  zip_error_fini(&error);
  zip_source_keep(target);  // the archive's bytes are read from it once the archive is closed
  const auto failed = [&](const char* why) {
    diagnostics.Error(place, Message("cannot be written: {1}", why));
    zip_discard(archive);
    zip_source_free(target);
    return std::string();
  };
  for (const auto& member : members) {
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, member.name.c_str(), source, 0);
    if (index < 0) {
      if (source != nullptr) zip_source_free(source);
      return failed(zip_strerror(archive));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, at, member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, at, kMemberTime, 0);
  }
  if (zip_close(archive) != 0) return failed(zip_strerror(archive));
  std::string bytes;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
    bytes.resize(static_cast<size_t>(stat.size));
    const zip_int64_t got = zip_source_read(target, bytes.data(), stat.size);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) bytes.clear();
    zip_source_close(target);
  }
  zip_source_free(target);
  if (bytes.empty()) {
    diagnostics.Error(place, Message("cannot be written: the zip archive could not be made"));
  }
  return bytes;
}

void WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members,
              const Place& place, Diagnostics& diagnostics) {
  const ErrorWatch made(diagnostics);
  const std::string bytes = ZipArchiveBytes(members, place, diagnostics);
  if (made.Failed()) return;
  if (const std::error_code error = WriteWholeFile(path, bytes)) {
    diagnostics.Error(place, Message("cannot be written: {1}", FileProblem(error)));
  }
}

}  // namespace himur::content
