// The .dat layouts (a count line, then fixed records of one item a line) and the all-or-
// nothing replacement of the output folder.
#include "cli/dat_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "cli/build_leftovers.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

constexpr const char* kLineEnd = "\r\n";

void AddLine(std::string& file, const std::string& text) {
  file += text;
  file += kLineEnd;
}

std::string SubjectIndexBytes(const ContentPack& pack) {
  std::string file;
  AddLine(file, std::to_string(pack.subjects.size()));
  for (const auto& subject : pack.subjects) {
    AddLine(file, subject.fileName.bytes);
    AddLine(file, subject.title.bytes);
  }
  return file;
}

std::string QuestionFileBytes(const PackQuestionFile& questions) {
  std::string file;
  AddLine(file, std::to_string(questions.questions.size()));
  for (const auto& q : questions.questions) {
    AddLine(file, std::to_string(q.level));
    AddLine(file, q.question.bytes);
    AddLine(file, q.answer.bytes);
  }
  return file;
}

std::string MessageFileBytes(const PackMessageFile& messages) {
  std::string file;
  AddLine(file, std::to_string(messages.messages.size()));
  for (const auto& message : messages.messages) AddLine(file, message.bytes);
  return file;
}

std::string SystemError() {
  return std::strerror(errno);
}

// True when `out` may be replaced: missing, or a folder of .dat files only.
bool MayReplace(const fs::path& out, Diagnostics& diagnostics) {
  std::error_code error;
  const auto status = fs::symlink_status(out, error);
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) {
    diagnostics.Error({out.string(), 0}, "exists and is not a folder; not replaced");
    return false;
  }
  std::error_code entryError;
  for (const auto& entry : fs::directory_iterator(out, error)) {
    if (!entry.is_regular_file(entryError) || entry.path().extension() != ".dat") {
      diagnostics.Error({out.string(), 0},
                        "holds " + entry.path().filename().string() +
                            ", which is not a content file; a folder is replaced only when it "
                            "holds nothing but .dat files");
      return false;
    }
  }
  if (error) {
    diagnostics.Error({out.string(), 0}, "cannot be read: " + error.message());
    return false;
  }
  return true;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

// Puts the finished folder `ready` at `out`; an old `out` is swapped out in one step and then
// removed. False (with `out` untouched) when the rename fails.
bool MoveIntoPlace(const fs::path& ready, const fs::path& out, Diagnostics& diagnostics) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(out, error))) {
    if (::rename(ready.c_str(), out.c_str()) == 0) return true;
    diagnostics.Error({out.string(), 0}, "cannot be created: " + SystemError());
    return false;
  }
  if (::renameat2(AT_FDCWD, ready.c_str(), AT_FDCWD, out.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(ready, error);  // now the old folder
    return true;
  }
  // File systems without the exchange: move the old folder aside first.
  const fs::path old = ready.string() + ".old";
  if (::rename(out.c_str(), old.c_str()) != 0) {
    diagnostics.Error({out.string(), 0}, "cannot be replaced: " + SystemError());
    return false;
  }
  if (::rename(ready.c_str(), out.c_str()) != 0) {
    diagnostics.Error({out.string(), 0}, "cannot be replaced: " + SystemError());
    ::rename(old.c_str(), out.c_str());
    return false;
  }
  fs::remove_all(old, error);
  return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> DatFiles(const ContentPack& pack) {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back(kSubjectIndexName, SubjectIndexBytes(pack));
  for (const auto& questions : pack.questionFiles) {
    files.emplace_back(questions.name, QuestionFileBytes(questions));
  }
  for (const auto& messages : pack.messageFiles) {
    files.emplace_back(messages.name, MessageFileBytes(messages));
  }
  return files;
}

bool WriteDatFolder(const ContentPack& pack, const fs::path& out, Diagnostics& diagnostics) {
  fs::path target = out;
  if (!target.has_filename()) target = target.parent_path();  // "pack/" means "pack"
  if (!MayReplace(target, diagnostics)) return false;
  fs::path parent = target.parent_path();
  if (parent.empty()) parent = ".";
  std::error_code error;
  fs::create_directories(parent, error);
  RemoveLeftoverFolders(parent, target.filename().string(), diagnostics);
  std::string pattern =
      (parent / (TemporaryFolderPrefix(target.filename().string()) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    diagnostics.Error({parent.string(), 0}, "cannot create a folder here: " + SystemError());
    return false;
  }
  const fs::path temporary = pattern;
  const FolderLock lock(temporary);  // tells later builds that this folder is in use
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), 0777 & ~mask);
  for (const auto& [name, bytes] : DatFiles(pack)) {
    if (!WriteFile(temporary / name, bytes)) {
      diagnostics.Error({(target / name).string(), 0}, "cannot be written: " + SystemError());
      fs::remove_all(temporary, error);
      return false;
    }
  }
  if (!MoveIntoPlace(temporary, target, diagnostics)) {
    fs::remove_all(temporary, error);
    return false;
  }
  return true;
}

}  // namespace himur::content
