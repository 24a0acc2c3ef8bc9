// Reading a question file's records for the question pass and the wrong-answer pass.
#include "content/question_file.h"

#include <utility>

namespace himur {

QuestionFile::QuestionFile(std::string name, std::string bytes)
    : ContentFile(std::move(name), std::move(bytes)) {
  if (CountError()) return;
  ReadQuestions();
  ReadWrongAnswers();
}

void QuestionFile::ReadQuestions() {
  const int records = PickRange();
  questions_.reserve(static_cast<size_t>(records));
  LineCursor cursor(Bytes(), FirstPassStart());
  for (int r = 1; r <= records; ++r) {
    const LineCursor::Number level = cursor.ReadNumber();
    if (level.read.problem != content::NumberProblem::kNone) {
      questionFailure_ = NumberLineError(
          Name(), level.line, Bytes().substr(level.read.tokenOffset, level.read.tokenLength),
          level.read.problem);
      return;
    }
    QuestionRecord question;
    question.level = level.read.value;
    question.startLine = level.startLine;
    question.levelLine = level.line;
    question.question = cursor.ReadText();
    question.answer = cursor.ReadText();
    questions_.push_back(question);
  }
}

void QuestionFile::ReadWrongAnswers() {
  const int records = PickRange();
  wrongAnswers_.reserve(static_cast<size_t>(records));
  LineCursor cursor(Bytes(), LaterPassStart());
  for (int r = 1; r <= records; ++r) {
    WrongAnswerRecord record;
    record.startLine = cursor.Skip();
    cursor.Skip();
    record.answer = cursor.ReadText();
    wrongAnswers_.push_back(record);
  }
}

}  // namespace himur
