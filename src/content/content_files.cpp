// Opening the content files for the game's passes, the record pick, and the report of a
// content error: the only place where a ContentError becomes the program's end.
#include "content/content_files.h"

#include <cerrno>
#include <utility>

#include "content/content_errors.h"
#include "platform/program_stop.h"

namespace himur {

ContentFiles::ContentFiles(Platform& platform, std::filesystem::path folder)
    : platform_(platform), folder_(std::move(folder)) {}

template <typename File>
File ContentFiles::Open(std::string_view name) {
  FileBytes read = ReadNamedContentFile(folder_, name);
  if (read.error) Stop(*read.error);
  File file(std::move(read.name), std::move(read.bytes));
  if (file.CountError()) Stop(*file.CountError());
  return file;
}

SubjectIndex ContentFiles::OpenSubjectIndex(std::string_view name) {
  return Open<SubjectIndex>(name);
}

QuestionFile ContentFiles::OpenQuestionFile(std::string_view name) {
  return Open<QuestionFile>(name);
}

MessageFile ContentFiles::OpenMessageFile(std::string_view name) {
  return Open<MessageFile>(name);
}

std::optional<OwnAnswerFile> ContentFiles::OpenOwnAnswers() {
  FileBytes read = ReadNamedContentFile(folder_, kOwnAnswersName);
  if (read.error && read.systemError == ENOENT) return std::nullopt;
  if (read.error) Stop(*read.error);
  OwnAnswerFile file(std::move(read.name), std::move(read.bytes));
  if (file.CountError()) Stop(*file.CountError());
  if (file.Count() < 0) {
    Stop({201, ErrorPlace::kNumberLine, file.Name(), file.CountLine(),
          "the count " + std::to_string(file.Count()) + " is negative"});
  }
  if (file.Failure()) Stop(*file.Failure());
  return file;
}

int16_t ContentFiles::PickRecordNumber(const ContentFile& file) {
  const int16_t count = file.Count();
  if (count < 0) {
    Stop({201, ErrorPlace::kPick, file.Name(), file.CountLine(),
          "the count " + std::to_string(count) + " is negative, no record to pick"});
  }
  return static_cast<int16_t>(platform_.RandomBelow(static_cast<uint16_t>(count)) + 1);
}

const QuestionRecord& ContentFiles::QuestionAt(const QuestionFile& file, int r) {
  const auto& questions = file.Questions();
  if (r > static_cast<int>(questions.size())) Stop(*file.QuestionFailure());
  return questions[static_cast<size_t>(r - 1)];
}

void ContentFiles::StopWithRuntimeError(int code) {
  Stop({code, ErrorPlace::kDirect, "", 0, "runtime error " + std::to_string(code)});
}

void ContentFiles::Stop(const ContentError& error) {
  // A code outside 1..255 would not survive as an exit status; it never reports success.
  const int code = error.code >= 1 && error.code <= 255 ? error.code : 255;
  throw ProgramStop{code, content::RuntimeErrorReport(code, error.place), error.Describe() + "\n"};
}

void ContentFiles::StopForLimit(const std::string& file, int32_t line, const std::string& problem) {
  Stop({kContentLimitCode, ErrorPlace::kContentLimit, file, line, problem});
}

void ContentFiles::StopForHopelessDraw(const ContentFile& file, const std::string& lack) {
  StopForLimit(file.Name(), 0, "records 1.." + std::to_string(file.PickRange()) + " hold " + lack);
}

}  // namespace himur
