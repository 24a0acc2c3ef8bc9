// The source format: comments and blank lines anywhere; a subject file holds "title: TEXT",
// then "N) QUESTION" lines each followed by "= ANSWER"; a remarks file one remark a line.
#include "sources/source_folder.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_folder.h"
#include "rules/author_text.h"
#include "rules/source_rules.h"
#include "visual/source_encoding.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace fs = std::filesystem;
namespace {

// The remark sources and the message files they become.
struct RemarkSource {
  const char* source;
  const char* target;
};
constexpr RemarkSource kRemarkSources[] = {
    {"true.txt", "true.dat"}, {"false.txt", "false.dat"}, {"time.txt", "time.dat"}};

// Latin letters for the Hebrew letters alef..tav (finals included), for suggested file names.
constexpr const char* kTransliteration[] = {
    "a", "b", "g", "d", "h", "v", "z", "ch", "t",  "y", "ch", "k",  "l", "m",
    "m", "n", "n", "s", "a", "f", "p", "ts", "ts", "k", "r",  "sh", "t",
};

struct ContentLine {
  int number;
  std::string_view text;  // trimmed, neither blank nor a comment; into SourceLines::utf8
};

// A file's text and its content lines, which point into it (held on the heap, so that the
// lines stay valid when the whole is moved).
struct SourceLines {
  std::unique_ptr<const std::string> utf8;
  std::vector<ContentLine> lines;
};

std::string LowerAscii(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The content lines of a file, or nullopt (with an error) when it cannot be read. Lines end
// at LF, CR LF or CR, so that files from any system number their lines as editors do.
// `path` lies in the source folder `root`, and is read beneath it.
std::optional<SourceLines> ReadContentLines(const fs::path& root, const fs::path& path,
                                            Diagnostics& diagnostics) {
  SourceText source = ReadSourceFileBeneath(root, path.lexically_relative(root).string());
  if (source.error) {
    diagnostics.Error({path.string(), source.error->line}, source.error->message);
    return std::nullopt;
  }
  for (const auto& note : source.notes) diagnostics.Note({path.string(), 0}, note);
  SourceLines result{std::make_unique<const std::string>(std::move(source.utf8)), {}};
  std::vector<ContentLine>& lines = result.lines;
  const std::string_view all = *result.utf8;
  size_t at = 0;
  for (int number = 1; at < all.size(); ++number) {
    const size_t end = std::min(all.find_first_of("\r\n", at), all.size());
    const std::string_view text = Trim(all.substr(at, end - at));
    at = end + 1;
    if (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n') ++at;
    if (text.empty() || text.front() == '#') continue;
    lines.push_back({number, text});
  }
  return result;
}

// True when more records follow than a file can count: then the texts are not converted at
// all, so that a huge file costs no more than its reading.
bool TooManyRecords(size_t records, const std::string& file, const char* what,
                    Diagnostics& diagnostics) {
  if (records <= static_cast<size_t>(kMaxCount)) return false;
  diagnostics.Error({file, 0}, std::to_string(records) + " " + what + ", more than the " +
                                   std::to_string(kMaxCount) + " a file can count");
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
  void Read(const std::vector<ContentLine>& lines, PackSubject& subject,
            PackQuestionFile& questions) {
    const auto isRecord = [](const ContentLine& line) {
      return SplitQuestionLine(line.text, ')') || line.text.starts_with("- ");
    };
    const auto records = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), isRecord));
    if (TooManyRecords(records, file_, "questions", diagnostics_)) {
      questions.complete = false;
      return;
    }
    for (const auto& line : lines) ReadLine(line, subject, questions);
    if (pending_) LeaveOutUnanswered(questions);
    if (titleLine_ == 0) diagnostics_.Error({file_, 0}, "no \"title:\" line");
  }

 private:
  void ReadLine(const ContentLine& line, PackSubject& subject, PackQuestionFile& questions) {
    const Place place{file_, line.number};
    const std::string_view text = line.text;
    if (pending_ && !text.starts_with('=')) LeaveOutUnanswered(questions);
    if (text.starts_with("title:")) {
      ReadTitle(Trim(text.substr(6)), place, subject);
    } else if (text.starts_with('=')) {
      ReadAnswer(Trim(text.substr(1)), place, questions);
    } else if (const auto question = SplitQuestionLine(text, ')')) {
      ReadQuestion(*question, place);
    } else if (text.starts_with("- ")) {
      ReadExtraAnswer(Trim(text.substr(2)), place, questions);
    } else if (const auto question = SplitQuestionLine(text, '.')) {
      // Taken as the question it was meant to be, so that its answer is no stray line.
      diagnostics_.Error(place, "did you mean \"" + std::string(question->levelDigits) +
                                    ") QUESTION\"? A question's level is followed by \")\"");
      ReadQuestion(*question, place);
      pendingValid_ = false;
    } else if (const auto title = MistakenTitle(text)) {
      diagnostics_.Error(place, "did you mean \"title: " + std::string(*title) +
                                    "\"? The title line begins with \"title:\" in lower-case "
                                    "English");
      if (titleLine_ == 0) titleLine_ = place.line;
    } else {
      diagnostics_.Error(place,
                         "not a title (\"title: TEXT\"), a question (\"N) QUESTION\"), an "
                         "answer (\"= ANSWER\") or an extra wrong answer (\"- ANSWER\")");
    }
  }

  void LeaveOutUnanswered(PackQuestionFile& questions) {
    diagnostics_.Error({file_, pending_->question.place.line},
                       "the question has no answer line (\"= ANSWER\") after it");
    questions.dropped.push_back(pendingLevel_);
    pending_.reset();
  }

  void ReadTitle(std::string_view text, const Place& place, PackSubject& subject) {
    if (titleLine_ != 0) {
      diagnostics_.Error(
          place, "a second title (the first is on line " + std::to_string(titleLine_) + ")");
      return;
    }
    titleLine_ = place.line;
    if (firstQuestionLine_ != 0) {
      diagnostics_.Error(place, "the title must come before the first question (line " +
                                    std::to_string(firstQuestionLine_) + ")");
    }
    if (auto title = texts_.Text(text, place, place.line, "title")) subject.title = *title;
  }

  void ReadQuestion(const QuestionLine& line, const Place& place) {
    if (firstQuestionLine_ == 0) firstQuestionLine_ = place.line;
    pendingLevel_ = ParseLevel(line.levelDigits);
    if (!pendingLevel_) {
      diagnostics_.Error(place, "level " + std::string(line.levelDigits) +
                                    " is not a whole number in -32768..32767");
    }
    auto question = texts_.Text(line.text, place, place.line, "question");
    // The question waits for its answer line even when it had a problem, so that the answer
    // is not reported as a stray line too.
    pending_ = PackQuestion{pendingLevel_.value_or(0), question.value_or(PackText{{}, place}), {}};
    pendingValid_ = pendingLevel_.has_value() && question.has_value();
  }

  void ReadAnswer(std::string_view text, const Place& place, PackQuestionFile& questions) {
    if (!pending_) {
      diagnostics_.Error(place, "an answer without a question on the line before it");
      return;
    }
    auto answer = texts_.Text(text, place, place.line, "answer");
    if (answer && pendingValid_) {
      pending_->answer = *answer;
      questions.questions.push_back(*pending_);
    } else {
      questions.dropped.push_back(pendingLevel_);
    }
    pending_.reset();
  }

  // "- ANSWER": a record of level 0 with no question, never asked; its answer serves as a
  // wrong answer to the other questions of the subject.
  void ReadExtraAnswer(std::string_view text, const Place& place, PackQuestionFile& questions) {
    if (firstQuestionLine_ == 0) firstQuestionLine_ = place.line;
    if (auto answer = texts_.Text(text, place, place.line, "extra wrong answer")) {
      questions.questions.push_back({kExtraAnswerLevel, PackText{{}, place}, *answer});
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
  return name.substr(0, kLongestQuestionFile - 4);
}

// Why a file in the subjects folder is not read, with the name to use; empty when it is read.
std::string SubjectFileProblem(const fs::path& path) {
  const std::string name = path.stem().string();
  const bool text = LowerAscii(path.extension().string()) == ".txt";
  if (path.extension() == ".txt" && IsSubjectName(name)) {
    if (IsReservedName(name)) {
      return "\"" + name +
             ".dat\" is the name of another content file; rename the subject "
             "file, for example to " +
             SuggestedSubjectName(name) + ".txt";
    }
    if (name.size() + 4 > kLongestQuestionFile) {
      return "the name is too long: the game uses only the first " +
             std::to_string(kLongestQuestionFile) + " characters of \"NAME.dat\"";
    }
    return {};
  }
  const std::string suggested = SuggestedSubjectName(text ? name : path.filename().string());
  if (!text) {
    return "ignored: a subject file is plain UTF-8 text named NAME.txt; save it as " + suggested +
           ".txt";
  }
  return "ignored: a subject file's name must be lower-case ASCII letters, digits, '_' or "
         "'-', followed by .txt; rename it to " +
         suggested + ".txt";
}

// The subject source files, in the byte order of their names. Files that cannot be subjects
// are errors and counted in `refused`.
std::vector<fs::path> SubjectFiles(const fs::path& folder, size_t& refused,
                                   Diagnostics& diagnostics) {
  std::vector<fs::path> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    diagnostics.Error({folder.string(), 0}, "the folder of subjects is missing");
    return files;
  }
  std::error_code entryError;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const fs::path& path = entry.path();
    if (path.filename().string().starts_with('.')) continue;  // hidden and editors' files
    if (!entry.is_regular_file(entryError)) {
      diagnostics.Warning({path.string(), 0}, "ignored: not a subject file (NAME.txt)");
      continue;
    }
    const std::string problem = SubjectFileProblem(path);
    if (problem.empty()) {
      files.push_back(path);
    } else {
      diagnostics.Error({path.string(), 0}, problem);
      ++refused;
    }
  }
  if (error) diagnostics.Error({folder.string(), 0}, "cannot be read: " + error.message());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

void ReadSubjects(const fs::path& source, ContentPack& pack, Diagnostics& diagnostics) {
  const fs::path folder = source / "subjects";
  pack.indexPlace = {folder.string(), 0};
  for (const auto& path : SubjectFiles(folder, pack.droppedSubjects, diagnostics)) {
    const auto lines = ReadContentLines(source, path, diagnostics);
    if (!lines) {
      ++pack.droppedSubjects;
      continue;
    }
    const std::string datName = path.stem().string() + ".dat";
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

// Files in the remarks folder that the tool does not read, each an error naming the file to
// use; a remarks file named with other letter cases stands for the missing one.
void ReportStrayRemarkFiles(const fs::path& folder, Diagnostics& diagnostics,
                            std::vector<std::string>& standIns) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.')) continue;
    const auto known = std::find_if(std::begin(kRemarkSources), std::end(kRemarkSources),
                                    [&](const RemarkSource& r) { return name == r.source; });
    if (known != std::end(kRemarkSources)) continue;
    const auto sameLetters =
        std::find_if(std::begin(kRemarkSources), std::end(kRemarkSources),
                     [&](const RemarkSource& r) { return LowerAscii(name) == r.source; });
    if (sameLetters != std::end(kRemarkSources)) {
      diagnostics.Error({entry.path().string(), 0}, std::string("ignored: rename it to ") +
                                                        sameLetters->source +
                                                        " (names are read in lower case)");
      standIns.push_back(sameLetters->source);
    } else {
      diagnostics.Error({entry.path().string(), 0},
                        "ignored: the remarks files are true.txt, false.txt and time.txt");
    }
  }
}

void ReadRemarks(const fs::path& source, ContentPack& pack, Diagnostics& diagnostics) {
  const fs::path folder = source / "remarks";
  std::vector<std::string> standIns;
  ReportStrayRemarkFiles(folder, diagnostics, standIns);
  for (const auto& remarks : kRemarkSources) {
    const fs::path path = folder / remarks.source;
    PackMessageFile file{remarks.target, {path.string(), 0}, {}};
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
      // A stand-in in other letter cases has had its error already.
      if (std::find(standIns.begin(), standIns.end(), remarks.source) == standIns.end()) {
        diagnostics.Error(file.place, "missing: the game needs this file of remarks");
      }
      continue;
    }
    const auto lines = ReadContentLines(source, path, diagnostics);
    if (!lines || TooManyRecords(lines->lines.size(), path.string(), "remarks", diagnostics)) {
      continue;
    }
    AuthorTexts texts(path.string(), diagnostics);
    for (const auto& line : lines->lines) {
      if (auto text = texts.Text(line.text, {path.string(), line.number}, line.number, "remark")) {
        file.messages.push_back(*text);
      }
    }
    // A file whose every remark had a problem has had its errors already.
    if (file.messages.empty() && !lines->lines.empty()) continue;
    pack.messageFiles.push_back(std::move(file));
  }
}

}  // namespace

ContentPack ReadSourceFolder(const fs::path& source, Diagnostics& diagnostics) {
  ContentPack pack;
  std::error_code error;
  if (!fs::is_directory(source, error)) {
    diagnostics.Error({source.string(), 0}, "not a folder");
    return pack;
  }
  ReadSubjects(source, pack, diagnostics);
  ReadRemarks(source, pack, diagnostics);
  return pack;
}

}  // namespace himur::content
