// Counting a subject's different answers and its extra wrong answers, for the words of its
// line.
#include "preview/wrong_answer_notes.h"

#include <set>
#include <string>

#include "messages/message.h"
#include "visual/visual_text.h"

namespace himur::content {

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
