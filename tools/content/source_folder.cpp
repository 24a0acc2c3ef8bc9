// The source format: comments and blank lines anywhere; a subject file holds "title: TEXT",
// then "N) QUESTION" lines each followed by "= ANSWER"; a remarks file one remark a line.
#include "source_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source_text.h"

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

constexpr size_t kLongestQuestionFile = 79;  // the game uses the first 79 bytes of a name

// The content lines of a file, or nullopt (with an error) when it cannot be read.
std::optional<std::vector<ContentLine>> ReadContentLines(const fs::path& path,
                                                         Diagnostics& diagnostics) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diagnostics.Error({path.string(), 0}, "cannot be read");
    return std::nullopt;
  }
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    diagnostics.Error({path.string(), 0}, "cannot be read");
    return std::nullopt;
  }
  if (all.starts_with("\xEF\xBB\xBF")) all.erase(0, 3);  // a byte-order mark some editors add
  return SplitContentLines(all);
}

// "N) QUESTION": the level and the question text, or nullopt when the line is not one.
struct QuestionLine {
  std::string_view levelDigits;
  std::string_view text;
};
std::optional<QuestionLine> SplitQuestionLine(std::string_view line) {
  size_t i = (line.starts_with('-') || line.starts_with('+')) ? 1 : 0;
  const size_t digitsStart = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  if (i == digitsStart || i >= line.size() || line[i] != ')') return std::nullopt;
  return QuestionLine{line.substr(0, i), Trim(line.substr(i + 1))};
}

class SubjectReader {
 public:
  SubjectReader(const fs::path& path, Diagnostics& diagnostics)
      : file_(path.string()), diagnostics_(diagnostics) {}

  // Reads the subject's title and questions into `subject` and `questions`.
  void Read(const std::vector<ContentLine>& lines, PackSubject& subject,
            PackQuestionFile& questions) {
    for (const auto& line : lines) ReadLine(line, subject, questions);
    if (pending_) {
      diagnostics_.Error({file_, pending_->question.place.line},
                         "the question has no answer line (\"= ANSWER\") after it");
    }
    if (titleLine_ == 0) diagnostics_.Error({file_, 0}, "no \"title:\" line");
  }

 private:
  void ReadLine(const ContentLine& line, PackSubject& subject, PackQuestionFile& questions) {
    const Place place{file_, line.number};
    const std::string_view text = line.text;
    if (pending_ && !text.starts_with('=')) {
      diagnostics_.Error({file_, pending_->question.place.line},
                         "the question has no answer line (\"= ANSWER\") after it");
      pending_.reset();
    }
    if (text.starts_with("title:")) {
      ReadTitle(Trim(text.substr(6)), place, subject);
    } else if (text.starts_with('=')) {
      ReadAnswer(Trim(text.substr(1)), place, questions);
    } else if (const auto question = SplitQuestionLine(text)) {
      ReadQuestion(*question, place);
    } else if (text.starts_with("- ")) {
      ReadExtraAnswer(Trim(text.substr(2)), place, questions);
    } else {
      diagnostics_.Error(place,
                         "not a title (\"title: TEXT\"), a question (\"N) QUESTION\"), an "
                         "answer (\"= ANSWER\") or an extra wrong answer (\"- ANSWER\")");
    }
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
    if (auto title = GameText(text, place, "title", diagnostics_)) subject.title = *title;
  }

  void ReadQuestion(const QuestionLine& line, const Place& place) {
    if (firstQuestionLine_ == 0) firstQuestionLine_ = place.line;
    const auto level = ParseLevel(line.levelDigits);
    if (!level) {
      diagnostics_.Error(place, "level " + std::string(line.levelDigits) +
                                    " is not a whole number in -32768..32767");
    }
    auto question = GameText(line.text, place, "question", diagnostics_);
    // The question waits for its answer line even when it had a problem, so that the answer
    // is not reported as a stray line too.
    pending_ = PackQuestion{level.value_or(0), question.value_or(PackText{{}, place}), {}};
    pendingValid_ = level.has_value() && question.has_value();
  }

  void ReadAnswer(std::string_view text, const Place& place, PackQuestionFile& questions) {
    if (!pending_) {
      diagnostics_.Error(place, "an answer without a question on the line before it");
      return;
    }
    auto answer = GameText(text, place, "answer", diagnostics_);
    if (answer && pendingValid_) {
      pending_->answer = *answer;
      questions.questions.push_back(*pending_);
    }
    pending_.reset();
  }

  // "- ANSWER": a record of level 0 with no question, never asked; its answer serves as a
  // wrong answer to the other questions of the subject.
  void ReadExtraAnswer(std::string_view text, const Place& place, PackQuestionFile& questions) {
    if (firstQuestionLine_ == 0) firstQuestionLine_ = place.line;
    if (auto answer = GameText(text, place, "extra wrong answer", diagnostics_)) {
      questions.questions.push_back({kExtraAnswerLevel, PackText{{}, place}, *answer});
    }
  }

  std::string file_;
  Diagnostics& diagnostics_;
  int titleLine_ = 0;
  int firstQuestionLine_ = 0;
  std::optional<PackQuestion> pending_;
  bool pendingValid_ = false;
};

// The subject source files, in the byte order of their names.
std::vector<fs::path> SubjectFiles(const fs::path& folder, Diagnostics& diagnostics) {
  std::vector<fs::path> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    diagnostics.Error({folder.string(), 0}, "the folder of subjects is missing");
    return files;
  }
  std::error_code entryError;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const fs::path& path = entry.path();
    const std::string fileName = path.filename().string();
    if (fileName.starts_with('.')) continue;  // hidden files and editors' working files
    if (path.extension() != ".txt" || !entry.is_regular_file(entryError)) {
      diagnostics.Warning({path.string(), 0}, "ignored: not a subject file (NAME.txt)");
      continue;
    }
    const std::string name = path.stem().string();
    if (!IsSubjectName(name)) {
      diagnostics.Error({path.string(), 0},
                        "a subject file's name must be lower-case ASCII letters, digits, '_' "
                        "or '-', followed by .txt");
    } else if (IsReservedName(name)) {
      diagnostics.Error({path.string(), 0},
                        "\"" + name +
                            ".dat\" is the name of another content file; rename the "
                            "subject file");
    } else if (name.size() + 4 > kLongestQuestionFile) {
      diagnostics.Error({path.string(), 0}, "the name is too long: the game uses only the first " +
                                                std::to_string(kLongestQuestionFile) +
                                                " characters of \"NAME.dat\"");
    } else {
      files.push_back(path);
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
  for (const auto& path : SubjectFiles(folder, diagnostics)) {
    const auto lines = ReadContentLines(path, diagnostics);
    if (!lines) continue;
    const std::string datName = path.stem().string() + ".dat";
    PackSubject subject;
    PackQuestionFile questions{datName, {path.string(), 0}, {}};
    SubjectReader(path, diagnostics).Read(*lines, subject, questions);
    subject.fileName = {datName, subject.title.place};
    if (subject.title.place.line > 0) questions.place = subject.title.place;
    pack.subjects.push_back(std::move(subject));
    pack.questionFiles.push_back(std::move(questions));
  }
}

void ReadRemarks(const fs::path& source, ContentPack& pack, Diagnostics& diagnostics) {
  const fs::path folder = source / "remarks";
  for (const auto& remarks : kRemarkSources) {
    const fs::path path = folder / remarks.source;
    PackMessageFile file{remarks.target, {path.string(), 0}, {}};
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
      diagnostics.Error(file.place, "missing: the game needs this file of remarks");
      continue;
    }
    const auto lines = ReadContentLines(path, diagnostics);
    if (!lines) continue;
    for (const auto& line : *lines) {
      if (auto text = GameText(line.text, {path.string(), line.number}, "remark", diagnostics)) {
        file.messages.push_back(*text);
      }
    }
    // A file whose every remark had a problem has had its errors already.
    if (file.messages.empty() && !lines->empty()) continue;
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
