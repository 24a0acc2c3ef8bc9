// Reading wrong.dat's records, and finding a question's own answers among them.
#include "content/own_answer_file.h"

#include <algorithm>
#include <utility>

#include "content/content_folder.h"

namespace himur {
namespace {

// Names are compared as the game uses them: their first kContentNameBytes bytes.
std::string_view UsedName(std::string_view name) {
  return name.substr(0, std::min(name.size(), kContentNameBytes));
}

}  // namespace

OwnAnswerFile::OwnAnswerFile(std::string name, std::string bytes)
    : ContentFile(std::move(name), std::move(bytes)) {
  if (CountError() || Count() < 1) return;
  records_.reserve(static_cast<size_t>(Count()));
  LineCursor cursor(Bytes(), FirstPassStart());
  for (int r = 1; r <= Count(); ++r) {
    OwnAnswerRecord record;
    record.fileName = cursor.ReadText();
    const LineCursor::Number number = cursor.ReadNumber();
    if (number.read.problem != content::NumberProblem::kNone) {
      failure_ = NumberLineError(Name(), number.line,
                                 Bytes().substr(number.read.tokenOffset, number.read.tokenLength),
                                 number.read.problem);
      return;
    }
    record.question = number.read.value;
    record.questionLine = number.line;
    record.answer = cursor.ReadText();
    if (record.fileName.length == 0 || record.question < 1) {
      const bool past = !record.fileName.present;
      failure_ = ContentError{kContentLimitCode, ErrorPlace::kContentLimit, Name(),
                              past ? 0 : record.fileName.line,
                              "record " + std::to_string(r) + " of " + std::to_string(Count()) +
                                  (past ? " lies past the end of the file"
                                        : " names no question (a question file and a record "
                                          "number from 1)")};
      return;
    }
    records_.push_back(record);
  }
}

std::vector<std::string_view> OwnAnswerFile::AnswersOf(std::string_view questionFile,
                                                       int record) const {
  std::vector<std::string_view> answers;
  for (const OwnAnswerRecord& r : records_) {
    if (r.question == record && UsedName(Text(r.fileName)) == UsedName(questionFile)) {
      answers.push_back(Text(r.answer));
    }
  }
  return answers;
}

}  // namespace himur
