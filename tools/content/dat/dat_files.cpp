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

void AddTextLine(std::string& file, const PackText& text) {
  AddLine(file, text.bytes);
}

// A count line, then every record as `addRecord` writes it.
template <typename Record, typename AddRecord>
std::string CountedFile(const std::vector<Record>& records, AddRecord addRecord) {
  std::string file;
  AddLine(file, std::to_string(records.size()));
  for (const auto& record : records) addRecord(file, record);
  return file;
}

std::string SubjectIndexBytes(const ContentPack& pack) {
  return CountedFile(pack.subjects, [](std::string& file, const PackSubject& subject) {
    AddLine(file, subject.fileName.bytes);
    AddLine(file, subject.title.bytes);
  });
}

std::string QuestionFileBytes(const PackQuestionFile& questions) {
  return CountedFile(questions.questions, [](std::string& file, const PackQuestion& q) {
    AddLine(file, std::to_string(q.level));
    AddLine(file, q.question.bytes);
    AddLine(file, q.answer.bytes);
  });
}

// wrong.dat: one record for every own answer, naming its question by file and record number.
std::string OwnAnswerFileBytes(const ContentPack& pack) {
  std::string file;
  size_t count = 0;
  for (const auto& questions : pack.questionFiles) {
    for (size_t i = 0; i < questions.questions.size(); ++i) {
      for (const PackText& answer : questions.questions[i].ownAnswers) {
        AddLine(file, questions.name);
        AddLine(file, std::to_string(i + 1));
        AddTextLine(file, answer);
        ++count;
      }
    }
  }
  if (count == 0) return {};
  return std::to_string(count).append(kLineEnd).append(file);
}

std::string MessageFileBytes(const PackMessageFile& messages) {
  return CountedFile(messages.messages, AddTextLine);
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
  // Only a pack whose questions have own answers has the file.
  if (std::string own = OwnAnswerFileBytes(pack); !own.empty()) {
    files.emplace_back(kOwnAnswersName, std::move(own));
  }
  return files;
}

void WriteDatFiles(const ContentPack& pack, const std::filesystem::path& folder,
                   const std::filesystem::path& shownFolder, Diagnostics& diagnostics) {
  for (const auto& [name, bytes] : DatFiles(pack)) {
    if (const std::error_code error = WriteNewFile(folder / name, bytes)) {
      diagnostics.Error({(shownFolder / name).string(), 0},
                        Message("cannot be written: {1}", FileProblem(error)));
      return;
    }
  }
}

}  // namespace himur::content
