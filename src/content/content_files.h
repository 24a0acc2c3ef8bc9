// The game's content: the files of the content folder read whole when a step opens them,
// the shared record pick, and the one place where a content error becomes the report.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/content_folder.h"
#include "content/message_file.h"
#include "content/own_answer_file.h"
#include "content/question_file.h"
#include "content/subject_index.h"
#include "platform/platform.h"

namespace himur {

// Every failure ends the program by throwing ProgramStop (platform/program_stop.h) with the
// exit status, the exact report for standard output and a plain-words line for standard
// error that names the file and the line.
class ContentFiles {
 public:
  // Files are looked up in `folder` (the working folder in the game); draws come from
  // `platform`'s random source.
  ContentFiles(Platform& platform, std::filesystem::path folder);

  // Each opens `name` (its first 79 bytes, relative to the folder, resolved beneath it),
  // reads it whole and reads its count line, as a pass's opening and first read do. A name
  // that is empty, absolute or has a ".." part, a file that cannot be read, and a count
  // line that fails stop the program.
  SubjectIndex OpenSubjectIndex(std::string_view name = kSubjectIndexName);
  QuestionFile OpenQuestionFile(std::string_view name);
  MessageFile OpenMessageFile(std::string_view name);
  // wrong.dat, or nothing when the folder has none. Any other failure to read it, a count
  // line that fails or is negative, and a record that fails stop the program.
  std::optional<OwnAnswerFile> OpenOwnAnswers();

  // A uniform record number 1..count of `file`: RandomBelow(count) + 1. Negative count:
  // code 201, naming the count's line.
  int16_t PickRecordNumber(const ContentFile& file);
  // The question pass's record `r` (a pick of it); a level line on the way that fails
  // stops the program as reading it would.
  const QuestionRecord& QuestionAt(const QuestionFile& file, int r);

  // Ends the program with the report of `code` (1..255), or of `error`.
  [[noreturn]] void StopWithRuntimeError(int code);
  [[noreturn]] static void Stop(const ContentError& error);
  // Ends it with the content-limit report of `problem` at `line` of `file` (0: the file).
  [[noreturn]] static void StopForLimit(const std::string& file, int32_t line,
                                        const std::string& problem);
  // Ends it for content of `file` with which a draw could never be accepted: "records 1..N
  // hold " and what they lack ("fewer than four different answers").
  [[noreturn]] static void StopForHopelessDraw(const ContentFile& file, const std::string& lack);

 private:
  template <typename File>
  File Open(std::string_view name);

  Platform& platform_;
  std::filesystem::path folder_;
};

}  // namespace himur
