// libFuzzer target over the content readers: arbitrary file bytes are read by every kind of
// reader, and every pass a pick could make must equal rereading the file line by line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "content/message_file.h"
#include "content/question_file.h"
#include "content/subject_index.h"
#include "reader_agreement.h"

namespace {

void Check(bool condition, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", what.c_str());
  __builtin_trap();
}

// A failure's plain line is always one line, whatever bytes the file holds.
void CheckOneLine(const std::optional<himur::ContentError>& error) {
  if (!error) return;
  const std::string line = error->Describe();
  Check(line.find_first_of("\r\n\x1b", 0) == std::string::npos, "report is not one line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string difference = himur::testing::ReadersDisagreement(bytes, 64);
  Check(difference.empty(), difference);
  const himur::QuestionFile questions("f.dat", std::string(bytes));
  CheckOneLine(questions.CountError());
  CheckOneLine(questions.QuestionFailure());
  return 0;
}
