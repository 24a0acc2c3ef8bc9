// The .dat folder as the game reads it, through the game's own readers: every failure the
// game would stop on becomes an error at its file and line, and so does every place where
// the game's passes over one file would see different records.
#include "dat/dat_folder.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "content/content_folder.h"
#include "content/message_file.h"
#include "content/own_answer_file.h"
#include "content/question_file.h"
#include "content/subject_index.h"
#include "files/folders.h"
#include "messages/message.h"
#include "rules/pack_files.h"
#include "sheets/spreadsheet_file.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

Message WithStatus(const ContentError& error) {
  return Message("{1} (the game would stop with exit status {2})", error.problem, error.code);
}

// A file written with LF line ends reads as one long line in the game: say so.
Message LineEndHint(std::string_view bytes) {
  if (bytes.find('\n') == std::string::npos || bytes.find('\r') != std::string::npos) {
    return Message::Verbatim({});
  }
  return Message(" (its lines end in LF alone; the game needs CR LF line ends)");
}

class DatReader {
 public:
  DatReader(const fs::path& folder, Diagnostics& diagnostics)
      : folder_(folder), diagnostics_(diagnostics) {}

  std::string Shown(const std::string& name) const { return (folder_ / name).string(); }

  // The file read whole by the game's reader for its kind, or nothing when it cannot be
  // read or its count line fails (both reported).
  template <typename File>
  std::optional<File> Read(const std::string& name) {
    return Read<File>(ReadContentFile(folder_, name));
  }

  // The same for a file already read from the folder.
  template <typename File>
  std::optional<File> Read(FileBytes bytes) {
    const std::string& name = bytes.name;
    if (bytes.error) {
      diagnostics_.Error({Shown(name), 0},
                         Message("cannot be opened: {1}", WithStatus(*bytes.error)));
      return std::nullopt;
    }
    File file(name, std::move(bytes.bytes));
    if (file.CountError()) {
      diagnostics_.Error({Shown(name), file.CountError()->line}, WithStatus(*file.CountError()));
      return std::nullopt;
    }
    if (file.Count() < 1) {
      diagnostics_.Error({Shown(name), 1}, Message("the count is {1}; it must lie in 1..{2}",
                                                   file.Count(), kMaxCount));
      return std::nullopt;
    }
    return file;
  }

  // Judges whether the records 1..count read (the first `present` of them lie wholly in the
  // file); returns true when the file met its count.
  bool MetCount(const ContentFile& file, int present, bool failed) {
    if (failed || file.Count() <= present) return !failed;
    diagnostics_.Error({Shown(file.Name()), 1},
                       Message("the count is {1} but only {2} complete record(s) follow{3}",
                               file.Count(), present, LineEndHint(file.Bytes())));
    return false;
  }

  Diagnostics& diagnostics() { return diagnostics_; }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
  Diagnostics& diagnostics_;
};

PackText TextOf(const ContentFile& file, const TextSpan& span, const std::string& shown) {
  return {std::string(file.Text(span)), {shown, span.line}};
}

// The records before the first one whose last line lies past the end of the file.
template <typename Record, typename LastLine>
int PresentRecords(const std::vector<Record>& records, LastLine lastLine) {
  const auto missing = std::find_if(records.begin(), records.end(),
                                    [&](const Record& r) { return !lastLine(r).present; });
  return static_cast<int>(missing - records.begin());
}

// subject.dat's first draw reads its records after the count line, the later draws after
// line 1: blank lines before the count give them other records.
void CheckSubjectPasses(const SubjectIndex& index, const std::string& shown,
                        Diagnostics& diagnostics) {
  if (index.CountLine() == 1) return;
  const SubjectRecord& first = index.FirstDraw().front();
  const SubjectRecord& later = index.LaterDraws().front();
  diagnostics.Error({shown, 1},
                    Message("blank line before the count (on line {1}): the first subject draw "
                            "reads record 1 from line {2}, the later draws take line 1 as the "
                            "count line and read record 1 from line {3}, so they offer other "
                            "subjects",
                            index.CountLine(), first.fileName.line, later.fileName.line));
}

// The question pass reads a level line that passes blank lines; the wrong-answer pass reads
// every record as three plain lines. Each blank line that one passes and the other reads
// shifts the records the wrong-answer pass sees from there on.
void CheckQuestionPasses(const QuestionFile& file, const std::string& shown, int present,
                         Diagnostics& diagnostics) {
  const auto& questions = file.Questions();
  const auto& answers = file.WrongAnswers();
  if (file.CountLine() > 1) {
    diagnostics.Error({shown, 1},
                      Message("blank line before the count (on line {1}): the question pass reads "
                              "the records after the count, the wrong-answer pass after line 1",
                              file.CountLine()));
  }
  int shift = file.CountLine() - 1;
  const size_t compared = std::min<size_t>(static_cast<size_t>(present), answers.size());
  for (size_t i = 0; i < compared; ++i) {
    const QuestionRecord& question = questions[i];
    const WrongAnswerRecord& answer = answers[i];
    const int now = question.levelLine - answer.startLine;
    if (now == shift) continue;
    shift = now;
    if (question.levelLine == question.startLine) continue;  // the shift came from before
    diagnostics.Error({shown, question.startLine},
                      Message("blank line before record {1}: the question pass passes it and "
                              "reads record {1} from line {2}, the wrong-answer pass reads record "
                              "{1} from line {3} and takes line {4} as its answer instead of line "
                              "{5}",
                              i + 1, question.levelLine, answer.startLine, answer.answer.line,
                              question.answer.line));
  }
}

// A question file name must stay inside the folder and name a file there: the file read,
// or nothing when the name is not usable (reported at the name).
std::optional<FileBytes> ReadNamedQuestionFile(const PackText& name, const fs::path& folder,
                                               Diagnostics& diagnostics) {
  const std::string used = name.bytes.substr(0, kContentNameBytes);
  if (used.empty()) {
    diagnostics.Error(name.place, Message("the question file name is empty"));
    return std::nullopt;
  }
  const auto outside = [&] {
    diagnostics.Error(name.place,
                      Message("the question file \"{1}\" lies outside the content folder", used));
    return std::nullopt;
  };
  if (!IsSafeContentName(used)) return outside();
  FileBytes bytes = ReadContentFile(folder, used);
  if (bytes.systemError == EXDEV) return outside();
  if (bytes.error && (bytes.systemError == ENOENT || bytes.systemError == ENOTDIR)) {
    diagnostics.Error(name.place,
                      Message("the question file \"{1}\" is not in {2}", used, folder.string()));
    return std::nullopt;
  }
  return bytes;
}

void ReadSubjectIndex(DatReader& reader, ContentPack& pack) {
  const std::string shown = reader.Shown(kSubjectIndexName);
  pack.indexPlace = {shown, 1};
  pack.indexComplete = false;
  const auto index = reader.Read<SubjectIndex>(kSubjectIndexName);
  if (!index) return;
  const auto& records = index->FirstDraw();
  const int present = PresentRecords(records, [](const SubjectRecord& r) { return r.title; });
  for (int i = 0; i < present; ++i) {
    const SubjectRecord& record = records[static_cast<size_t>(i)];
    pack.subjects.push_back(
        {TextOf(*index, record.fileName, shown), TextOf(*index, record.title, shown)});
  }
  pack.indexComplete = reader.MetCount(*index, present, false);
  CheckSubjectPasses(*index, shown, reader.diagnostics());
}

void ReadQuestionFile(DatReader& reader, FileBytes bytes, ContentPack& pack) {
  const std::string name = bytes.name;
  const std::string shown = reader.Shown(name);
  PackQuestionFile questions{name, {shown, 1}, {}, false};
  if (const auto file = reader.Read<QuestionFile>(std::move(bytes))) {
    const auto& records = file->Questions();
    const int present = PresentRecords(records, [](const QuestionRecord& r) { return r.answer; });
    for (int i = 0; i < present; ++i) {
      const QuestionRecord& record = records[static_cast<size_t>(i)];
      questions.questions.push_back({record.level, TextOf(*file, record.question, shown),
                                     TextOf(*file, record.answer, shown)});
    }
    const auto& failure = file->QuestionFailure();
    if (failure) {
      // A pick that reaches this record stops the game.
      reader.diagnostics().Error(
          {shown, failure->line},
          Message("record {1}: {2}", records.size() + 1, WithStatus(*failure)));
    }
    questions.complete = reader.MetCount(*file, present, failure.has_value());
    CheckQuestionPasses(*file, shown, present, reader.diagnostics());
  }
  pack.questionFiles.push_back(std::move(questions));
}

void ReadQuestionFiles(DatReader& reader, ContentPack& pack) {
  for (const auto& subject : pack.subjects) {
    const std::string name = subject.fileName.bytes.substr(0, kContentNameBytes);
    if (FindQuestionFile(pack, name) != nullptr) continue;
    if (name == kOwnAnswersName) {
      // The game would read it as questions, and its own answers from it too.
      reader.diagnostics().Error(subject.fileName.place,
                                 Message("the question file \"{1}\" is the file of the questions' "
                                         "own wrong answers; name a question file of its own",
                                         name));
      continue;
    }
    auto bytes = ReadNamedQuestionFile(subject.fileName, reader.folder(), reader.diagnostics());
    if (bytes) ReadQuestionFile(reader, std::move(*bytes), pack);
  }
}

void ReadMessageFiles(DatReader& reader, ContentPack& pack) {
  for (const char* name : kRemarkFileNames) {
    const std::string shown = reader.Shown(name);
    PackMessageFile messages{name, {shown, 1}, {}, false};
    if (const auto file = reader.Read<MessageFile>(name)) {
      const auto& records = file->Messages();
      const int present = PresentRecords(records, [](const TextSpan& t) { return t; });
      for (int i = 0; i < present; ++i) {
        messages.messages.push_back(TextOf(*file, records[static_cast<size_t>(i)], shown));
      }
      messages.complete = reader.MetCount(*file, present, false);
    }
    pack.messageFiles.push_back(std::move(messages));
  }
}

// A pack's own wrong answers: wrong.dat, when the folder has it, each record given to the
// question it names; a record the game could not use is an error at its line.
void ReadOwnAnswers(DatReader& reader, ContentPack& pack) {
  const std::string shown = reader.Shown(kOwnAnswersName);
  FileBytes bytes = ReadContentFile(reader.folder(), kOwnAnswersName);
  if (bytes.error && bytes.systemError == ENOENT) return;
  const auto file = reader.Read<OwnAnswerFile>(std::move(bytes));
  if (!file) return;
  if (const auto& failure = file->Failure()) {
    reader.diagnostics().Error({shown, failure->line}, WithStatus(*failure));
  }
  for (const OwnAnswerRecord& record : file->Records()) {
    const std::string name(file->Text(record.fileName).substr(0, kContentNameBytes));
    auto questions = std::find_if(pack.questionFiles.begin(), pack.questionFiles.end(),
                                  [&](const PackQuestionFile& f) { return f.name == name; });
    if (questions == pack.questionFiles.end()) {
      reader.diagnostics().Error(
          {shown, record.fileName.line},
          Message("own wrong answer of \"{1}\", which no subject names", name));
      continue;
    }
    if (static_cast<size_t>(record.question) > questions->questions.size()) {
      if (questions->complete) {
        reader.diagnostics().Error(
            {shown, record.questionLine},
            Message("own wrong answer of question {1} of {2}, which has only {3}", record.question,
                    name, questions->questions.size()));
      }
      continue;
    }
    questions->questions[static_cast<size_t>(record.question - 1)].ownAnswers.push_back(
        TextOf(*file, record.answer, shown));
  }
}

// Sources where a .dat folder is wanted: a spreadsheet file (but a .txt file, which may be a
// subject's source as well and is reported as no folder), or a folder with subjects/ or
// remarks/ and no subject.dat. An error names the build that makes them .dat files.
bool HoldsSources(const fs::path& path, Diagnostics& diagnostics) {
  std::error_code error;
  const bool spreadsheet = fs::is_regular_file(path, error) && IsSpreadsheetFile(path) &&
                           path.extension() != kSourceExtension;
  const bool sourceFolder = fs::is_directory(path, error) &&
                            !fs::exists(path / kSubjectIndexName, error) &&
                            (fs::is_directory(path / kSubjectsFolder, error) ||
                             fs::is_directory(path / kRemarksFolder, error));
  if (!spreadsheet && !sourceFolder) return false;
  const std::string build = "himur-content build " + path.string() + " OUT";
  diagnostics.Error({path.string(), 0},
                    spreadsheet ? Message("a spreadsheet of sources, not a folder of the game's "
                                          ".dat files: build it first with {1}",
                                          build)
                                : Message("holds sources, not the game's .dat files: build them "
                                          "first with {1}",
                                          build));
  return true;
}

}  // namespace

ContentPack ReadDatFolder(const fs::path& folder, Diagnostics& diagnostics) {
  if (HoldsSources(folder, diagnostics) || !IsFolderToRead(folder, diagnostics)) {
    return UnreadPack();
  }
  ContentPack pack;
  DatReader reader(folder, diagnostics);
  ReadSubjectIndex(reader, pack);
  ReadQuestionFiles(reader, pack);
  ReadMessageFiles(reader, pack);
  ReadOwnAnswers(reader, pack);
  return pack;
}

}  // namespace himur::content
