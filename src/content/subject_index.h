// subject.dat read whole: the subjects as the first draw of a step reads them (after the
// count line) and as the later draws read them (after line 1, passed as a plain line).
#pragma once

#include <string>
#include <vector>

#include "content/content_file.h"

namespace himur {

inline constexpr const char* kSubjectIndexName = "subject.dat";

struct SubjectRecord {
  TextSpan fileName;
  TextSpan title;
};

class SubjectIndex : public ContentFile {
 public:
  SubjectIndex(std::string name, std::string bytes);

  // Records 1..PickRange() of each pass (empty when the count line fails).
  const std::vector<SubjectRecord>& FirstDraw() const { return firstDraw_; }
  const std::vector<SubjectRecord>& LaterDraws() const { return laterDraws_; }

 private:
  std::vector<SubjectRecord> firstDraw_;
  std::vector<SubjectRecord> laterDraws_;
};

}  // namespace himur
