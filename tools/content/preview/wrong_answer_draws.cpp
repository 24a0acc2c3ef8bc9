// Seeded draws over a question file's records and the counts of its answers.
#include "preview/wrong_answer_draws.h"

#include <random>
#include <set>
#include <string>
#include <string_view>

#include "messages/message.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

// More draws than any file needs to find three other answers; past them, the records are
// taken in order, so that a draw never hangs.
constexpr int kMostDraws = 100000;

// The seed of a question: its file's name and its place in the file (FNV-1a).
uint32_t SeedOf(std::string_view name, size_t j) {
  uint32_t hash = 2166136261u;
  for (const char c : std::string(name) + "#" + std::to_string(j)) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

}  // namespace

std::vector<size_t> DrawWrongAnswers(const PackQuestionFile& file, size_t j) {
  std::mt19937 random(SeedOf(file.name, j));
  std::set<std::string> shown{file.questions[j].answer.bytes};
  std::vector<size_t> drawn;
  const size_t count = file.questions.size();
  for (int draw = 0; draw < kMostDraws && drawn.size() < kShownAnswers - 1; ++draw) {
    const size_t k = random() % count;
    if (shown.insert(file.questions[k].answer.bytes).second) drawn.push_back(k);
  }
  for (size_t k = 0; k < count && drawn.size() < kShownAnswers - 1; ++k) {
    if (shown.insert(file.questions[k].answer.bytes).second) drawn.push_back(k);
  }
  return drawn;
}

std::vector<Message> HowWrongAnswersAreDrawn(const ContentPack& pack) {
  std::vector<Message> lines;
  std::set<std::string> seen;
  for (const auto& subject : pack.subjects) {
    const PackQuestionFile* file = FindQuestionFile(pack, subject.fileName.bytes);
    if (file == nullptr || !seen.insert(file->name).second) continue;
    std::set<std::string> answers;
    size_t extras = 0;
    for (const auto& q : file->questions) {
      answers.insert(q.answer.bytes);
      extras += IsExtraAnswer(q);
    }
    const Message from =
        extras == 0 ? Message("the right answers of its other questions")
                    : Message(
                          "the right answers of its other questions and its {1} extra wrong "
                          "answer(s)",
                          extras);
    lines.push_back(Message(
        "\"{1}\" ({2}): each time a question is asked, the game draws its three wrong answers at "
        "random from the subject's {3} other different answers ({4}), not from answers written "
        "for that question; the screens here show one such draw",
        ToReadingUtf8(subject.title.bytes), file->name, answers.size() - 1, from));
  }
  return lines;
}

}  // namespace himur::content
