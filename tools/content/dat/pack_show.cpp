// The reading-order view of a pack: each subject as its source file would hold it, then the
// three files of remarks, every text as a reader reads it on the screen.
#include "dat/pack_show.h"

#include <algorithm>
#include <string>

#include "messages/message.h"
#include "rules/pack_files.h"
#include "text/printable_text.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

bool HasControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Prints `prefix` and the screen reading of `text` as one line. A line that would not build
// back to the same bytes (a hand-made order, spaces at an end, a control byte, shown as
// \xNN, an empty text) is announced by a comment line in front of it.
void ShowText(std::ostream& out, const std::string& prefix, const PackText& text,
              Language language) {
  std::string reading = ToReadingUtf8(text.bytes);
  if (HasControlByte(reading)) reading = EscapeForReport(reading, true);
  // A source line loses the spaces at its ends and cannot be empty.
  const bool trimmed = !reading.empty() && reading.front() != ' ' && reading.back() != ' ';
  Diagnostics rebuilding;
  const std::string rebuilt = ToVisualCp862(reading, text.place, "", rebuilding);
  if (!trimmed || rebuilding.ErrorCount() > 0 || rebuilt != text.bytes) {
    out << "# "
        << Message(
               "{1}:{2}: the next line is what the screen shows; built again, it gives "
               "other bytes",
               EscapeForReport(text.place.file, true), text.place.line)
               .In(language)
        << '\n';
  }
  out << prefix << reading << '\n';
}

}  // namespace

void ShowPack(const ContentPack& pack, std::ostream& out, Language language) {
  for (size_t i = 0; i < pack.subjects.size(); ++i) {
    const PackSubject& subject = pack.subjects[i];
    if (i > 0) out << '\n';
    out << "# "
        << Message("{1}, subject {2}: {3}", kSubjectIndexName, i + 1,
                   EscapeForReport(ToReadingUtf8(subject.fileName.bytes), true))
               .In(language)
        << '\n';
    ShowText(out, "title: ", subject.title, language);
    const PackQuestionFile* questions = FindQuestionFile(pack, subject.fileName.bytes);
    if (questions == nullptr) continue;
    for (const auto& q : questions->questions) {
      if (IsExtraAnswer(q)) {
        ShowText(out, "- ", q.answer, language);
        continue;
      }
      ShowText(out, std::to_string(q.level) + ") ", q.question, language);
      ShowText(out, "= ", q.answer, language);
      for (const auto& own : q.ownAnswers) ShowText(out, "* ", own, language);
    }
  }
  for (const auto& file : pack.messageFiles) {
    out << "\n# " << file.name << '\n';
    for (const auto& message : file.messages) ShowText(out, "", message, language);
  }
}

}  // namespace himur::content
