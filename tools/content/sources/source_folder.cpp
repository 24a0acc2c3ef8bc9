// The source format: comments and blank lines anywhere; a subject file holds "title: TEXT",
// then "N) QUESTION" lines each followed by "= ANSWER" and its own "* ANSWER" lines; a
// remarks file one remark a line.
#include "sources/source_folder.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_folder.h"
#include "files/file_access.h"
#include "files/folders.h"
#include "files/source_file.h"
#include "messages/message.h"
#include "plain/plain_text.h"
#include "plain/utf8_coding.h"
#include "rules/author_text.h"
#include "rules/pack_files.h"
#include "rules/pack_limits.h"
#include "rules/source_rules.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

// Latin letters for the Hebrew letters alef..tav (finals included), for suggested file names.
constexpr const char* kTransliteration[] = {
    "a", "b", "g", "d", "h", "v", "z", "ch", "t",  "y", "ch", "k",  "l", "m",
    "m", "n", "n", "s", "a", "f", "p", "ts", "ts", "k", "r",  "sh", "t",
};

// A file's text and its content lines, which point into it (held on the heap, so that the
// lines stay valid when the whole is moved).
struct SourceLines {
  std::unique_ptr<const std::string> utf8;
  std::vector<SourceLine> lines;
};

// The content lines of `path` in the source folder `root`, read beneath it, or nullopt (with
// an error) when it cannot be read.
std::optional<SourceLines> ReadContentLines(const fs::path& root, const fs::path& path,
                                            Diagnostics& diagnostics) {
  const ErrorWatch read(diagnostics);
  auto utf8 = std::make_unique<const std::string>(ReadSourceFileBeneath(root, path, diagnostics));
  if (read.Failed()) return std::nullopt;
  std::vector<SourceLine> lines = SplitSourceLines(*utf8);
  return SourceLines{std::move(utf8), std::move(lines)};
}

// True when more records follow than a file can count: then the texts are not converted at
// all, so that a huge file costs no more than its reading.
bool TooManyRecords(size_t records, const std::string& file, RecordKind kind,
                    Diagnostics& diagnostics) {
  if (records <= static_cast<size_t>(kMaxCount)) return false;
  diagnostics.Error({file, 0}, TooManyToCount(kind, records));
  return true;
}

// "N) QUESTION" (or the mistaken "N. QUESTION"): the level and the question text, or nullopt
// when the line is not one.
struct QuestionLine {
  std::string_view levelDigits;
  std::string_view text;
};
std::optional<QuestionLine> SplitQuestionLine(std::string_view line, char mark) {
  size_t i = (line.starts_with('-') || line.starts_with('+')) ? 1 : 0;
  const size_t digitsStart = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  if (i == digitsStart || i >= line.size() || line[i] != mark) return std::nullopt;
  return QuestionLine{line.substr(0, i), Trim(line.substr(i + 1))};
}

// The words of a title line typed in Hebrew or with capitals: the text after them, or nullopt.
std::optional<std::string_view> MistakenTitle(std::string_view line) {
  constexpr std::string_view kHebrewTitle = "כותרת";
  std::string_view rest;
  if (line.starts_with(kHebrewTitle)) {
    rest = Trim(line.substr(kHebrewTitle.size()));
  } else if (line.size() >= 5 && LowerAscii(line.substr(0, 5)) == "title") {
    rest = Trim(line.substr(5));
  } else {
    return std::nullopt;
  }
  if (!rest.starts_with(':')) return std::nullopt;
  return Trim(rest.substr(1));
}

class SubjectReader {
 public:
  SubjectReader(const fs::path& path, Diagnostics& diagnostics)
      : file_(path.string()), diagnostics_(diagnostics), texts_(file_, diagnostics) {}

  // Reads the subject's title and questions into `subject` and `questions`.
  void Read(const std::vector<SourceLine>& lines, PackSubject& subject,
            PackQuestionFile& questions) {
    const auto isRecord = [](const SourceLine& line) {
      return SplitQuestionLine(line.text, ')') || line.text.starts_with("- ");
    };
    const auto records = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), isRecord));
    if (TooManyRecords(records, file_, RecordKind::kQuestion, diagnostics_)) {
      questions.complete = false;
      return;
    }
    for (const auto& line : lines) ReadLine(line, subject, questions);
    if (pending_) LeaveOutUnanswered(questions);
    if (titleLine_ == 0) diagnostics_.Error({file_, 0}, Message("no \"title:\" line"));
  }

 private:
  void ReadLine(const SourceLine& line, PackSubject& subject, PackQuestionFile& questions) {
    const Place place{file_, line.number};
    const std::string_view text = line.text;
    if (pending_ && !text.starts_with('=')) LeaveOutUnanswered(questions);
    if (!text.starts_with('=') && !text.starts_with("* ")) answeredLine_ = 0;
    if (text.starts_with("title:")) {
      ReadTitle(Trim(text.substr(6)), place, subject);
    } else if (text.starts_with('=')) {
      ReadAnswer(Trim(text.substr(1)), place, questions);
    } else if (const auto question = SplitQuestionLine(text, ')')) {
      ReadQuestion(*question, place);
    } else if (text.starts_with("- ")) {
      ReadExtraAnswer(Trim(text.substr(2)), place, questions);
    } else if (text.starts_with("* ")) {
      ReadOwnAnswer(Trim(text.substr(2)), place, questions);
    } else if (const auto question = SplitQuestionLine(text, '.')) {
      // Taken as the question it was meant to be, so that its answer is no stray line.
      diagnostics_.Error(place, Message("did you mean \"{1}) QUESTION\"? A question's level is "
                                        "followed by \")\"",
                                        question->levelDigits));
      ReadQuestion(*question, place);
      pendingValid_ = false;
    } else if (const auto title = MistakenTitle(text)) {
      diagnostics_.Error(place, Message("did you mean \"title: {1}\"? The title line begins with "
                                        "\"title:\" in lower-case English",
                                        *title));
      if (titleLine_ == 0) titleLine_ = place.line;
    } else {
      diagnostics_.Error(place,
                         Message("not a title (\"title: TEXT\"), a question (\"N) QUESTION\"), "
                                 "an answer (\"= ANSWER\"), an own wrong answer of the question "
                                 "(\"* ANSWER\") or an extra wrong answer of the subject (\"- "
                                 "ANSWER\")"));
    }
  }

  void LeaveOutUnanswered(PackQuestionFile& questions) {
    diagnostics_.Error({file_, pending_->question.place.line},
                       Message("the question has no answer line (\"= ANSWER\") after it"));
    questions.dropped.push_back(pendingLevel_);
    pending_.reset();
  }

  void ReadTitle(std::string_view text, const Place& place, PackSubject& subject) {
    if (titleLine_ != 0) {
      diagnostics_.Error(place, Message("a second title (the first is on line {1})", titleLine_));
      return;
    }
    titleLine_ = place.line;
    if (firstQuestionLine_ != 0) {
      diagnostics_.Error(place, Message("the title must come before the first question (line {1})",
                                        firstQuestionLine_));
    }
    PackText title = texts_.Text(text, place, place.line, Message("title"));
    if (!title.bytes.empty()) subject.title = std::move(title);
  }

  void ReadQuestion(const QuestionLine& line, const Place& place) {
    if (firstQuestionLine_ == 0) firstQuestionLine_ = place.line;
    pendingLevel_ = ParseLevel(line.levelDigits);
    if (!pendingLevel_) {
      diagnostics_.Error(
          place, Message("level {1} is not a whole number in -32768..32767", line.levelDigits));
    }
    PackText question = texts_.Text(line.text, place, place.line, Message("question"));
    // The question waits for its answer line even when it had a problem, so that the answer
    // is not reported as a stray line too.
    pendingValid_ = pendingLevel_.has_value() && !question.bytes.empty();
    pending_ = PackQuestion{pendingLevel_.value_or(0), std::move(question), {}};
  }

  void ReadAnswer(std::string_view text, const Place& place, PackQuestionFile& questions) {
    if (!pending_ && answeredLine_ != 0) {
      SecondAnswer(place, questions);
      return;
    }
    if (!pending_) {
      diagnostics_.Error(place, Message("an answer without a question on the line before it"));
      return;
    }
    answeredLine_ = pending_->question.place.line;
    PackText answer = texts_.Text(text, place, place.line, Message("answer"));
    if (!answer.bytes.empty() && pendingValid_) {
      pending_->answer = std::move(answer);
      questions.questions.push_back(*pending_);
      ownTarget_ = questions.questions.size();
    } else {
      questions.dropped.push_back(pendingLevel_);
      ownTarget_ = 0;  // its own answers go with it, without errors of their own
    }
    pending_.reset();
  }

  // "* ANSWER" after a question's answer line (or after its other own answers): a wrong
  // answer of that question alone, never one of the subject's others.
  void ReadOwnAnswer(std::string_view text, const Place& place, PackQuestionFile& questions) {
    if (answeredLine_ == 0) {
      diagnostics_.Error(place, Message("an own wrong answer (\"* ANSWER\") belongs right after "
                                        "its question's answer line (\"= ANSWER\")"));
      return;
    }
    PackText answer = texts_.Text(text, place, place.line, Message("own wrong answer"));
    if (answer.bytes.empty() || ownTarget_ == 0) return;
    PackQuestion& question = questions.questions[ownTarget_ - 1];
    if (answer.bytes == question.answer.bytes) {
      diagnostics_.Error(place, Message("the own wrong answer is the question's right answer "
                                        "(line {1}); the game would show it twice",
                                        question.answer.place.line));
      return;
    }
    for (const PackText& other : question.ownAnswers) {
      if (other.bytes != answer.bytes) continue;
      diagnostics_.Error(place, Message("the same own wrong answer as line {1}; the game "
                                        "would show it twice",
                                        other.place.line));
      return;
    }
    question.ownAnswers.push_back(std::move(answer));
  }

  // Answer lines after the one a question has: one error for all of them, which says how to
  // offer more answers; the question keeps its first. Each is counted as an answer left out, so
  // that too few answers are not reported as well.
  void SecondAnswer(const Place& place, PackQuestionFile& questions) {
    questions.dropped.push_back(kExtraAnswerLevel);
    if (secondAnswerTold_ == answeredLine_) return;
    secondAnswerTold_ = answeredLine_;
    diagnostics_.Error(place, Message("a second answer to the question on line {1}: a question has "
                                      "one right answer; write the other answers as extra wrong "
                                      "answers (\"- ANSWER\"), which are drawn as wrong answers",
                                      answeredLine_));
  }

  // "- ANSWER": a record of level 0 with no question, never asked; its answer serves as a
  // wrong answer to the other questions of the subject.
  void ReadExtraAnswer(std::string_view text, const Place& place, PackQuestionFile& questions) {
    if (firstQuestionLine_ == 0) firstQuestionLine_ = place.line;
    PackText answer = texts_.Text(text, place, place.line, Message("extra wrong answer"));
    if (!answer.bytes.empty()) {
      questions.questions.push_back({kExtraAnswerLevel, PackText{{}, place}, std::move(answer)});
    } else {
      questions.dropped.push_back(kExtraAnswerLevel);
    }
  }

  std::string file_;
  Diagnostics& diagnostics_;
  AuthorTexts texts_;
  int titleLine_ = 0;
  int firstQuestionLine_ = 0;
  std::optional<PackQuestion> pending_;
  std::optional<int16_t> pendingLevel_;
  bool pendingValid_ = false;
  int answeredLine_ = 0;      // the question answered on the line before, while answers follow
  size_t ownTarget_ = 0;      // that question's place in the file, from 1; 0 when left out
  int secondAnswerTold_ = 0;  // the question whose further answers had their error
};

// A subject name made from any file name: ASCII letters in lower case, Hebrew letters in
// Latin letters, anything else as "_".
std::string SuggestedSubjectName(std::string_view stem) {
  std::string name;
  const auto text = DecodeUtf8(stem);
  for (const char32_t c : text.value_or(std::u32string())) {
    if (c >= 0x5D0 && c <= 0x5EA) {
      name += kTransliteration[c - 0x5D0];
    } else if (c < 0x80 && IsSubjectName(LowerAscii(std::string(1, static_cast<char>(c))))) {
      name += LowerAscii(std::string(1, static_cast<char>(c)));
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (name.empty()) name = "subject";
  if (IsReservedName(name)) name += "_subject";
  return name.substr(0, kContentNameBytes - kDatExtension.size());
}

// Why a file in the subjects folder is not read, with the name to use; nullopt when it is read.
std::optional<Message> SubjectFileProblem(const fs::path& path) {
  const std::string name = path.stem().string();
  const bool text = LowerAscii(path.extension().string()) == kSourceExtension;
  if (path.extension() == kSourceExtension && IsSubjectName(name)) {
    if (IsReservedName(name)) {
      return Message(
          "\"{1}\" is the name of another content file; rename the subject file, "
          "for example to {2}",
          DatFileName(name), SuggestedSubjectName(name) + std::string(kSourceExtension));
    }
    if (DatFileName(name).size() > kContentNameBytes) {
      return Message(
          "the name is too long: the game uses only the first {1} characters of "
          "\"NAME.dat\"",
          kContentNameBytes);
    }
    return std::nullopt;
  }
  const std::string suggested =
      SuggestedSubjectName(text ? name : path.filename().string()) + std::string(kSourceExtension);
  if (!text) {
    return Message("ignored: a subject file is plain UTF-8 text named NAME.txt; save it as {1}",
                   suggested);
  }
  return Message(
      "ignored: a subject file's name must be lower-case ASCII letters, digits, '_' "
      "or '-', followed by .txt; rename it to {1}",
      suggested);
}

// The subject source files, in the byte order of their names. Files that cannot be subjects
// are errors and counted in `refused`.
std::vector<fs::path> SubjectFiles(const fs::path& folder, size_t& refused,
                                   Diagnostics& diagnostics) {
  std::vector<fs::path> files;
  std::error_code error;
  std::error_code entryError;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const fs::path& path = entry.path();
    if (path.filename().string().starts_with('.')) continue;  // hidden and editors' files
    if (!entry.is_regular_file(entryError)) {
      diagnostics.Warning({path.string(), 0}, Message("ignored: not a subject file (NAME.txt)"));
      continue;
    }
    const std::optional<Message> problem = SubjectFileProblem(path);
    if (!problem) {
      files.push_back(path);
    } else {
      diagnostics.Error({path.string(), 0}, *problem);
      ++refused;
    }
  }
  if (error)
    diagnostics.Error({folder.string(), 0}, Message("cannot be read: {1}", FileProblem(error)));
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

void ReadSubjects(const fs::path& source, ContentPack& pack, Diagnostics& diagnostics) {
  const fs::path folder = source / kSubjectsFolder;
  pack.indexPlace = {folder.string(), 0};
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    diagnostics.Error(pack.indexPlace, Message("the folder of subjects is missing"));
    pack.indexComplete = false;  // one error: its count of subjects says nothing more
    return;
  }
  for (const auto& path : SubjectFiles(folder, pack.droppedSubjects, diagnostics)) {
    const auto lines = ReadContentLines(source, path, diagnostics);
    if (!lines) {
      ++pack.droppedSubjects;
      continue;
    }
    const std::string datName = DatFileName(path.stem().string());
    PackSubject subject;
    PackQuestionFile questions{datName, {path.string(), 0}, {}};
    SubjectReader(path, diagnostics).Read(lines->lines, subject, questions);
    subject.fileName = {datName, subject.title.place};
    if (subject.title.place.line > 0) questions.place = subject.title.place;
    if (subject.title.bytes.empty()) {
      ++pack.droppedSubjects;  // its title had an error: it is not in the index
    } else {
      pack.subjects.push_back(std::move(subject));
    }
    pack.questionFiles.push_back(std::move(questions));
  }
}

// The sources of the remarks files, in the order of kRemarkFileNames.
std::vector<std::string> RemarkSources() {
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(kRemarkFileNames); ++i) names.push_back(RemarkSourceName(i));
  return names;
}

// Files in the remarks folder that the tool does not read, each an error naming the file to
// use; a remarks file named with other letter cases stands for the missing one.
void ReportStrayRemarkFiles(const fs::path& folder, Diagnostics& diagnostics,
                            std::vector<std::string>& standIns) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  const std::vector<std::string> sources = RemarkSources();
  const auto isSource = [&sources](const std::string& name) {
    return std::find(sources.begin(), sources.end(), name) != sources.end();
  };
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.') || isSource(name)) continue;
    const std::string lower = LowerAscii(name);
    if (isSource(lower)) {
      diagnostics.Error({entry.path().string(), 0},
                        Message("ignored: rename it to {1} (names are read in lower case)", lower));
      standIns.push_back(lower);
    } else {
      diagnostics.Error({entry.path().string(), 0},
                        Message("ignored: the remarks files are {1}",
                                ListMessage(sources, MessageKey("{1} and {2}"))));
    }
  }
}

void ReadRemarks(const fs::path& source, ContentPack& pack, Diagnostics& diagnostics) {
  const fs::path folder = source / kRemarksFolder;
  std::vector<std::string> standIns;
  ReportStrayRemarkFiles(folder, diagnostics, standIns);
  for (size_t kind = 0; kind < std::size(kRemarkFileNames); ++kind) {
    const std::string remarks = RemarkSourceName(kind);
    const fs::path path = folder / remarks;
    PackMessageFile file{kRemarkFileNames[kind], {path.string(), 0}, {}};
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
      // A stand-in in other letter cases has had its error already.
      if (std::find(standIns.begin(), standIns.end(), remarks) == standIns.end()) {
        diagnostics.Error(file.place, Message("missing: the game needs this file of remarks"));
      }
      continue;
    }
    const auto lines = ReadContentLines(source, path, diagnostics);
    if (!lines ||
        TooManyRecords(lines->lines.size(), path.string(), RecordKind::kRemark, diagnostics)) {
      continue;
    }
    AuthorTexts texts(path.string(), diagnostics);
    for (const auto& line : lines->lines) {
      PackText text =
          texts.Text(line.text, {path.string(), line.number}, line.number, Message("remark"));
      if (!text.bytes.empty()) file.messages.push_back(std::move(text));
    }
    // A file whose every remark had a problem has had its errors already.
    if (file.messages.empty() && !lines->lines.empty()) continue;
    pack.messageFiles.push_back(std::move(file));
  }
}

}  // namespace

ContentPack ReadSourceFolder(const fs::path& source, Diagnostics& diagnostics) {
  if (!IsFolderToRead(source, diagnostics)) return UnreadPack();
  ContentPack pack;
  ReadSubjects(source, pack, diagnostics);
  ReadRemarks(source, pack, diagnostics);
  return pack;
}

}  // namespace himur::content
