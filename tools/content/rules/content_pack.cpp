// Finding the parts of a pack.
#include "rules/content_pack.h"

#include <algorithm>

namespace himur::content {

bool IsExtraAnswer(const PackQuestion& question) {
  return question.level == kExtraAnswerLevel && question.question.bytes.empty();
}

const PackQuestionFile* FindQuestionFile(const ContentPack& pack, std::string_view name) {
  const auto found =
      std::find_if(pack.questionFiles.begin(), pack.questionFiles.end(),
                   [name](const PackQuestionFile& file) { return file.name == name; });
  return found == pack.questionFiles.end() ? nullptr : &*found;
}

}  // namespace himur::content
