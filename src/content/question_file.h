// A question file read whole: its records as the question pass reads them (a level line
// that passes blank lines, the question, the right answer) and as the wrong-answer pass
// reads them (two lines passed, the answer), which split the file differently around blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/content_file.h"

namespace himur {

struct QuestionRecord {
  int16_t level = 0;
  int32_t startLine = 0;  // where the level read began; blank lines up to levelLine passed
  int32_t levelLine = 0;
  TextSpan question;
  TextSpan answer;
};

struct WrongAnswerRecord {
  int32_t startLine = 0;
  TextSpan answer;
};

class QuestionFile : public ContentFile {
 public:
  QuestionFile(std::string name, std::string bytes);

  // Records 1..k of the question pass that read, k up to PickRange(); when k is less, record
  // k + 1 has a level line that fails, and a pick that reaches it ends with that error.
  const std::vector<QuestionRecord>& Questions() const { return questions_; }
  const std::optional<ContentError>& QuestionFailure() const { return questionFailure_; }
  // Records 1..PickRange() of the wrong-answer pass, which reads no number and never fails.
  const std::vector<WrongAnswerRecord>& WrongAnswers() const { return wrongAnswers_; }

 private:
  void ReadQuestions();
  void ReadWrongAnswers();

  std::vector<QuestionRecord> questions_;
  std::optional<ContentError> questionFailure_;
  std::vector<WrongAnswerRecord> wrongAnswers_;
};

}  // namespace himur
