// The .dat layouts: a count line, then fixed records of one item a line.
#include "dat/dat_files.h"

#include "files/file_access.h"
#include "messages/message.h"
#include "rules/pack_files.h"

namespace himur::content {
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

void WriteDatFiles(const ContentPack& pack, const std::filesystem::path& folder,
                   const std::filesystem::path& shownFolder, Diagnostics& diagnostics) {
  for (const auto& [name, bytes] : DatFiles(pack)) {
    if (const std::error_code error = WriteWholeFile(folder / name, bytes)) {
      diagnostics.Error({(shownFolder / name).string(), 0},
                        Message("cannot be written: {1}", error.message()));
      return;
    }
  }
}

}  // namespace himur::content
