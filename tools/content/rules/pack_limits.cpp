// Checks of a content pack in memory against the limits of the content formats and against
// the screen, shared by the build from sources and the check of a .dat folder.
#include "rules/pack_limits.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "rules/answer_kinds.h"
#include "rules/screen_limits.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

constexpr const char* kKindNames[] = {"title", "question", "answer", "remark"};

std::string Where(const Place& place) {
  return place.line > 0 ? place.file + ":" + std::to_string(place.line) : place.file;
}

void CheckScreenFit(const PackText& text, TextKind kind, Severity severity,
                    Diagnostics& diagnostics) {
  for (const auto& limit : kScreenLimits) {
    if (limit.kind != kind || text.bytes.size() <= limit.longest) continue;
    diagnostics.Add(severity, text.place,
                    std::string(kKindNames[static_cast<int>(kind)]) + " of " +
                        std::to_string(text.bytes.size()) + " characters is longer than " +
                        std::to_string(limit.longest) + ": " + limit.problem);
  }
  for (const char byte : text.bytes) {
    if (IsFontByte(static_cast<unsigned char>(byte))) continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(byte));
    diagnostics.Add(severity, text.place,
                    std::string(kKindNames[static_cast<int>(kind)]) + " holds the byte " + hex +
                        ", which the game's font cannot show");
    break;
  }
}

void CheckCount(size_t count, const Place& place, const char* what, Diagnostics& diagnostics) {
  if (count == 0) {
    diagnostics.Error(place, std::string("no ") + what + ": at least one is needed");
  } else if (count > static_cast<size_t>(kMaxCount)) {
    diagnostics.Error(place, std::to_string(count) + " " + what + ", more than the " +
                                 std::to_string(kMaxCount) + " a file can count");
  }
}

void CheckSubjectIndex(const ContentPack& pack, Severity screenFit, Diagnostics& diagnostics) {
  std::map<std::string, Place> titles;
  for (const auto& subject : pack.subjects) {
    const auto [first, isNew] = titles.emplace(subject.title.bytes, subject.title.place);
    if (!isNew) {
      diagnostics.Warning(subject.title.place, "the same title as " + Where(first->second) +
                                                   ": the game offers only one of them at a time");
    }
    CheckScreenFit(subject.title, TextKind::kTitle, screenFit, diagnostics);
  }
  if (!pack.indexComplete) return;
  if (pack.subjects.empty() && pack.droppedSubjects > 0) return;
  CheckCount(pack.subjects.size(), pack.indexPlace, "subjects", diagnostics);
  if (!pack.subjects.empty() && titles.size() + pack.droppedSubjects < 4) {
    diagnostics.Error(pack.indexPlace, "only " + std::to_string(titles.size()) +
                                           " different title(s); the game offers four "
                                           "different subjects at once and needs at least four");
  }
}

// True when a record left out after an error might have been of `level`.
bool MayHaveBeenOfLevel(const PackQuestionFile& file, int level) {
  return std::any_of(file.dropped.begin(), file.dropped.end(),
                     [level](const std::optional<int16_t>& l) { return !l || *l == level; });
}

bool IsExtraAnswer(const PackQuestion& q) {
  return q.level == kExtraAnswerLevel && q.question.bytes.empty();
}

void CheckQuestionFile(const PackQuestionFile& file, Severity screenFit, Diagnostics& diagnostics) {
  std::set<std::string> answers;
  bool hasLevel[4] = {};
  for (const auto& q : file.questions) {
    if (q.level >= 1 && q.level <= 3) {
      hasLevel[q.level] = true;
    } else if (!IsExtraAnswer(q)) {
      diagnostics.Warning(q.question.place,
                          "level " + std::to_string(q.level) +
                              ": the question is never asked (the game asks levels 1, 2 and "
                              "3); its answer serves only as a wrong answer");
    }
    answers.insert(q.answer.bytes);
    CheckScreenFit(q.question, TextKind::kQuestion, screenFit, diagnostics);
    CheckScreenFit(q.answer, TextKind::kAnswer, screenFit, diagnostics);
  }
  CheckAnswerKinds(file, diagnostics);
  if (!file.complete) return;
  if (file.questions.empty() && !file.dropped.empty()) return;
  CheckCount(file.questions.size(), file.place, "questions", diagnostics);
  if (file.questions.empty()) return;
  for (int level = 1; level <= 3; ++level) {
    if (!hasLevel[level] && !MayHaveBeenOfLevel(file, level)) {
      diagnostics.Error(file.place, "no question of level " + std::to_string(level) +
                                        "; the game asks one when the subject is taken at odds "
                                        "1:" +
                                        std::to_string(level));
    }
  }
  if (answers.size() + file.dropped.size() < 4) {
    diagnostics.Error(file.place, "only " + std::to_string(answers.size()) +
                                      " different answer(s); a question shows four different "
                                      "answers, so at least four are needed");
  }
}

void CheckMessageFile(const PackMessageFile& file, Severity screenFit, Diagnostics& diagnostics) {
  for (const auto& message : file.messages) {
    CheckScreenFit(message, TextKind::kRemark, screenFit, diagnostics);
  }
  if (file.complete) CheckCount(file.messages.size(), file.place, "remarks", diagnostics);
}

}  // namespace

void CheckPackLimits(const ContentPack& pack, Severity screenFit, Diagnostics& diagnostics) {
  CheckSubjectIndex(pack, screenFit, diagnostics);
  for (const auto& file : pack.questionFiles) CheckQuestionFile(file, screenFit, diagnostics);
  for (const auto& file : pack.messageFiles) CheckMessageFile(file, screenFit, diagnostics);
}

}  // namespace himur::content
