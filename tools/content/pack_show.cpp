// The reading-order view of a pack: each subject as its source file would hold it, then the
// three files of remarks.
#include "pack_show.h"

#include "visual_text.h"

namespace himur::content {
namespace {

const PackQuestionFile* FindQuestionFile(const ContentPack& pack, const std::string& name) {
  for (const auto& file : pack.questionFiles) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

}  // namespace

void ShowPack(const ContentPack& pack, std::ostream& out) {
  for (size_t i = 0; i < pack.subjects.size(); ++i) {
    const PackSubject& subject = pack.subjects[i];
    if (i > 0) out << '\n';
    out << "# " << kSubjectIndexName << ", subject " << i + 1 << ": "
        << ToReadingUtf8(subject.fileName.bytes) << '\n';
    out << "title: " << ToReadingUtf8(subject.title.bytes) << '\n';
    const PackQuestionFile* questions = FindQuestionFile(pack, subject.fileName.bytes);
    if (questions == nullptr) continue;
    for (const auto& q : questions->questions) {
      if (q.level == kExtraAnswerLevel && q.question.bytes.empty()) {
        out << "- " << ToReadingUtf8(q.answer.bytes) << '\n';
        continue;
      }
      out << q.level << ") " << ToReadingUtf8(q.question.bytes) << '\n';
      out << "= " << ToReadingUtf8(q.answer.bytes) << '\n';
    }
  }
  for (const auto& file : pack.messageFiles) {
    out << "\n# " << file.name << '\n';
    for (const auto& message : file.messages) out << ToReadingUtf8(message.bytes) << '\n';
  }
}

}  // namespace himur::content
