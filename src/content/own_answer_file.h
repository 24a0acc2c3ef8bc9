// wrong.dat read whole: the questions' own wrong answers, one record for each answer naming
// its question by question file and record number; a pack without the file has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_file.h"

namespace himur {

inline constexpr const char* kOwnAnswersName = "wrong.dat";

// Record i: the question file's name as subject.dat names it, the question's record number in
// that file, and the answer.
struct OwnAnswerRecord {
  TextSpan fileName;
  int16_t question = 0;
  int32_t questionLine = 0;
  TextSpan answer;
};

class OwnAnswerFile : public ContentFile {
 public:
  OwnAnswerFile(std::string name, std::string bytes);

  // Records 1..Count() (none for a count below 1). When a record's number line fails, or a
  // record names no question (an empty file name, a number below 1: also every record past
  // the end of the file), the records stop before it and Failure() tells why.
  const std::vector<OwnAnswerRecord>& Records() const { return records_; }
  const std::optional<ContentError>& Failure() const { return failure_; }

  // The own answers of question `record` of `questionFile`, in the file's order.
  std::vector<std::string_view> AnswersOf(std::string_view questionFile, int record) const;

 private:
  std::vector<OwnAnswerRecord> records_;
  std::optional<ContentError> failure_;
};

}  // namespace himur
