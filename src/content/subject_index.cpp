// Reading subject.dat's records for both of its passes at once.
#include "content/subject_index.h"

#include <utility>

namespace himur {
namespace {

std::vector<SubjectRecord> ReadSubjects(std::string_view bytes, size_t from, int records) {
  std::vector<SubjectRecord> subjects;
  subjects.reserve(static_cast<size_t>(records));
  LineCursor cursor(bytes, from);
  for (int r = 1; r <= records; ++r) {
    SubjectRecord subject;
    subject.fileName = cursor.ReadText();
    subject.title = cursor.ReadText();
    subjects.push_back(subject);
  }
  return subjects;
}

}  // namespace

SubjectIndex::SubjectIndex(std::string name, std::string bytes)
    : ContentFile(std::move(name), std::move(bytes)) {
  if (CountError()) return;
  firstDraw_ = ReadSubjects(Bytes(), FirstPassStart(), PickRange());
  laterDraws_ = ReadSubjects(Bytes(), LaterPassStart(), PickRange());
}

}  // namespace himur
