// Counting a subject's different answers, its extra wrong answers and its questions with
// wrong answers of their own, for the words of its line.
#include "preview/wrong_answer_notes.h"

#include <set>
#include <string>

#include "messages/message.h"
#include "visual/visual_text.h"

namespace himur::content {

// Builds one line for each different question file that the pack's subjects lead to, in subject
// order. A single pass over a file's records counts what the words need, and the counts then
// choose between three wordings: all asked questions have enough wrong answers of their own, some
// have, or none has. When two subjects share a file, the title of the first stands in the line.
std::vector<Message> HowWrongAnswersAreDrawn(const ContentPack& pack) {
  std::vector<Message> lines;
  std::set<std::string> seen;
  for (const auto& subject : pack.subjects) {
    const PackQuestionFile* file = FindQuestionFile(pack, subject.fileName.bytes);
    // The null test must come first, since the insert reads the file's name.
    if (file == nullptr || !seen.insert(file->name).second) continue;
    std::set<std::string> answers;
    size_t extras = 0;
    size_t asked = 0;
    size_t ownOnly = 0;  // asked questions shown with three wrong answers of their own
    for (const auto& q : file->questions) {
      // Extra answers go into this set as well, because a draw can land on any record of the file.
      answers.insert(q.answer.bytes);
      extras += IsExtraAnswer(q);
      if (!IsAskedLevel(q.level)) continue;
      ++asked;
      ownOnly += DrawsOnlyOwnAnswers(q);
    }
    const std::string title = ToReadingUtf8(subject.title.bytes);
    // Without the first test a file with no asked question would match as 0 == 0 and be said to
    // show written answers.
    if (asked > 0 && ownOnly == asked) {
      lines.push_back(
          Message("\"{1}\" ({2}): each question is shown with three of the wrong "
                  "answers written for it, drawn at random among them; the screens "
                  "here show one such draw",
                  title, file->name));
      continue;
    }
    const Message from =
        extras == 0 ? Message("the right answers of its other questions")
                    : Message(
                          "the right answers of its other questions and its {1} extra wrong "
                          "answer(s)",
                          extras);
    if (ownOnly > 0) {
      lines.push_back(Message(
          "\"{1}\" ({2}): {3} of its {4} questions are shown with three of the wrong answers "
          "written for them; the others draw the wrong answers they lack at random from the "
          "subject's other different answers ({5}); the screens here show one such draw",
          title, file->name, ownOnly, asked, from));
      continue;
    }
    // Reached when no asked question has enough answers of its own. The right answer is taken off
    // the count: 12 different answers leave 11 to draw from.
    lines.push_back(Message(
        "\"{1}\" ({2}): each time a question is asked, the game draws its three wrong answers at "
        "random from the subject's {3} other different answers ({4}), not from answers written "
        "for that question; the screens here show one such draw",
        title, file->name, answers.size() - 1, from));
  }
  return lines;
}

}  // namespace himur::content
