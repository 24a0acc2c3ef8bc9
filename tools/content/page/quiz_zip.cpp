// The entries of a quiz's zip judged by their names, then inflated through the zip reader one
// by one into files beneath the folder they are unpacked to; the folders each needs are made
// once, so that the work grows with the names, not with the names times their depth.
#include "page/quiz_zip.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <system_error>

#include "files/file_access.h"
#include "messages/message.h"
#include "plain/plain_text.h"
#include "rules/quiz_settings_entries.h"
#include "sheets/sheet_limits.h"
#include "sheets/zip_archive.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

// The folders of a source whose files are read, and the extension of a pack's files.
constexpr std::array<std::string_view, 2> kSourceFolders = {"subjects", "remarks"};
constexpr std::string_view kDatExtension = ".dat";
// The folder macOS adds to a zip of its own, of resource forks.
constexpr std::string_view kArtefactFolder = "__MACOSX";

std::vector<std::string_view> PartsOf(std::string_view name) {
  std::vector<std::string_view> parts;
  for (size_t at = 0; at <= name.size();) {
    const size_t end = std::min(name.find('/', at), name.size());
    if (end > at) parts.push_back(name.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// A name that stays beneath the folder it is unpacked to: relative, with no "." or "..", and
// not deeper than a quiz lies.
bool StaysBeneath(std::string_view name, const std::vector<std::string_view>& parts) {
  if (name.starts_with('/') || name.find('\0') != name.npos) return false;
  if (parts.size() > kSheetLimits.entryParts) return false;
  return std::none_of(parts.begin(), parts.end(),
                      [](std::string_view part) { return part == "." || part == ".."; });
}

// A .dat file, a file inside a subjects/ or remarks/ folder, or a source folder's settings.
bool MayHoldQuiz(std::string_view name, const std::vector<std::string_view>& parts) {
  if (name.ends_with('/') || parts.empty() || parts.front() == kArtefactFolder) return false;
  if (parts.back() == kSettingsSource) return true;
  if (parts.back().size() > kDatExtension.size()) {
    const std::string_view last = parts.back();
    if (LowerAscii(last.substr(last.size() - kDatExtension.size())) == kDatExtension) return true;
  }
  return std::any_of(parts.begin(), parts.end() - 1, [](std::string_view part) {
    return std::find(kSourceFolders.begin(), kSourceFolders.end(), part) != kSourceFolders.end();
  });
}

// A missing member (the directory named it, libzip could not find it) is a damaged zip here.
void ReportUnread(MemberRead read, const std::string& file, const std::string& name,
                  Diagnostics& diagnostics) {
  ReportMemberProblem(read == MemberRead::kMissing ? MemberRead::kDamaged : read, Place{file, 0},
                      name, diagnostics);
}

// The entries that a quiz may be read from, in order, each named once and beneath the folder;
// `passedOver` counts the others of them.
std::vector<uint64_t> QuizEntries(const std::vector<std::string>& names, size_t& passedOver) {
  std::vector<uint64_t> chosen;
  std::set<std::string_view> seen;
  for (uint64_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    const std::vector<std::string_view> parts = PartsOf(name);
    if (!MayHoldQuiz(name, parts)) continue;
    if (!StaysBeneath(name, parts) || !seen.insert(name).second) {
      ++passedOver;
      continue;
    }
    chosen.push_back(index);
  }
  return chosen;
}

// The folder `folder` and those above it that are missing, each made once; `made` holds the
// folders known to exist, so that a file beside or below another costs one folder at most.
std::error_code MakeFolders(const fs::path& folder, std::set<fs::path>& made) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = folder; !at.empty() && !made.contains(at); at = at.parent_path()) {
    if (fs::exists(at, error)) {
      made.insert(at);
      break;
    }
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
    fs::create_directory(*at, error);
    if (error) return error;
    made.insert(*at);
  }
  return {};
}

// The first entry whose declared size is past the limits, before any is inflated.
UnpackedZip JudgedBySize(const ZipReader& reader, const std::vector<std::string>& names,
                         const std::vector<uint64_t>& entries, const std::string& file,
                         Diagnostics& diagnostics) {
  uint64_t declared = 0;
  for (const uint64_t index : entries) {
    const uint64_t size = reader.DeclaredSizeAt(index).value_or(0);
    if (size > kSheetLimits.memberBytes) {
      ReportUnread(MemberRead::kTooLarge, file, names[index], diagnostics);
      return {{}, ZipProblem::kEntryTooLarge, names[index]};
    }
    declared += size;
    if (declared > kSheetLimits.archiveBytes) {
      ReportUnread(MemberRead::kArchiveTooLarge, file, names[index], diagnostics);
      return {{}, ZipProblem::kTooLargeInAll, names[index]};
    }
  }
  return {};
}

}  // namespace

UnpackedZip UnpackQuizZip(const fs::path& zip, const std::string& file, const fs::path& out,
                          Diagnostics& diagnostics) {
  ZipReader reader(zip, file, diagnostics);
  if (!reader.IsOpen()) return {{}, ZipProblem::kNotZip, {}};
  const std::vector<std::string> names = reader.Names();
  size_t passedOver = 0;
  const std::vector<uint64_t> entries = QuizEntries(names, passedOver);
  if (passedOver > 0) {
    diagnostics.Note({file, 0}, Message("{1} entries of the zip were passed over: their names "
                                        "lead outside its folder, lie more than {2} folders "
                                        "deep or repeat an earlier entry's",
                                        passedOver, kSheetLimits.entryParts - 1));
  }
  UnpackedZip unpacked = JudgedBySize(reader, names, entries, file, diagnostics);
  if (unpacked.problem != ZipProblem::kNone) return unpacked;
  std::set<fs::path> folders;
  for (const uint64_t index : entries) {
    const std::string& name = names[index];
    std::string bytes;
    const MemberRead read = reader.ReadAt(index, [&bytes](std::string_view piece) {
      bytes.append(piece);
      return true;
    });
    if (read != MemberRead::kRead) {
      ReportUnread(read, file, name, diagnostics);
      unpacked.problem = read == MemberRead::kTooLarge          ? ZipProblem::kEntryTooLarge
                         : read == MemberRead::kArchiveTooLarge ? ZipProblem::kTooLargeInAll
                                                                : ZipProblem::kDamagedEntry;
      unpacked.entry = name;
      return unpacked;
    }
    const fs::path path = out / name;
    std::error_code error = MakeFolders(path.parent_path(), folders);
    if (!error) error = WriteNewFile(path, bytes);
    if (error) {
      diagnostics.Error({file, 0},
                        Message("cannot write {1}: {2}", path.string(), FileProblem(error)));
      unpacked.problem = ZipProblem::kDamagedEntry;
      unpacked.entry = name;
      return unpacked;
    }
    unpacked.names.push_back(name);
  }
  return unpacked;
}

}  // namespace himur::content
