// Finding the parts of a pack.
#include "rules/content_pack.h"

#include <algorithm>
#include <set>

namespace himur::content {

bool IsExtraAnswer(const PackQuestion& question) {
  return question.level == kExtraAnswerLevel && question.question.bytes.empty();
}

bool DrawsOnlyOwnAnswers(const PackQuestion& question) {
  std::set<std::string_view> different;
  for (const PackText& own : question.ownAnswers) {
    if (own.bytes != question.answer.bytes) different.insert(own.bytes);
  }
  return different.size() >= kShownAnswers - 1;
}

bool AskedQuestionsDrawOnlyOwnAnswers(const PackQuestionFile& file) {
  const auto& questions = file.questions;
  const auto asked = [](const PackQuestion& q) { return IsAskedLevel(q.level); };
  return std::any_of(questions.begin(), questions.end(), asked) &&
         std::all_of(questions.begin(), questions.end(),
                     [&](const PackQuestion& q) { return !asked(q) || DrawsOnlyOwnAnswers(q); });
}

const PackQuestionFile* FindQuestionFile(const ContentPack& pack, std::string_view name) {
  const auto found =
      std::find_if(pack.questionFiles.begin(), pack.questionFiles.end(),
                   [name](const PackQuestionFile& file) { return file.name == name; });
  return found == pack.questionFiles.end() ? nullptr : &*found;
}

}  // namespace himur::content
