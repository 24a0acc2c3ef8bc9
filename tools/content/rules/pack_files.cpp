// The file names of a pack, made from the game's own names of its files.
#include "rules/pack_files.h"

#include <algorithm>
#include <iterator>

namespace himur::content {

static_assert(std::string_view(kSubjectIndexName).ends_with(kDatExtension));

std::string DatFileName(std::string_view name) {
  return std::string(name).append(kDatExtension);
}

std::string_view DatFileStem(std::string_view fileName) {
  if (!fileName.ends_with(kDatExtension)) return {};
  return fileName.substr(0, fileName.size() - kDatExtension.size());
}

std::string RemarkSourceName(size_t index) {
  return std::string(DatFileStem(kRemarkFileNames[index])).append(kSourceExtension);
}

bool IsSubjectName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool IsReservedName(std::string_view name) {
  const std::string file = DatFileName(name);
  return file == kSubjectIndexName || file == kOwnAnswersName ||
         std::find(std::begin(kRemarkFileNames), std::end(kRemarkFileNames), file) !=
             std::end(kRemarkFileNames);
}

std::string GeneratedFileName(size_t subjectNumber) {
  return DatFileName("subject" + std::to_string(subjectNumber));
}

}  // namespace himur::content
