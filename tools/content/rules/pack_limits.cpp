// Checks of a content pack in memory against the limits of the content formats and against
// the screen, shared by the build from sources and the check of a .dat folder.
#include "rules/pack_limits.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "messages/message.h"
#include "rules/answer_in_question.h"
#include "rules/answer_kinds.h"
#include "rules/screen_limits.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

// By TextKind.
constexpr const char* kKindNames[] = {MessageKey("title"), MessageKey("question"),
                                      MessageKey("answer"), MessageKey("remark")};

Message KindName(TextKind kind) {
  return Message(kKindNames[static_cast<int>(kind)]);
}

std::string Where(const Place& place) {
  return place.line > 0 ? place.file + ":" + std::to_string(place.line) : place.file;
}

// What of a text too long for its line the screen has room for, and what it cuts, as a
// reader reads them. Texts are in visual order: a right-aligned one runs over its left end,
// which is where a Hebrew sentence ends; a centred one over both ends.
Message WhereTheScreenCuts(const std::string& visual, const ScreenLimit& limit) {
  const size_t over = visual.size() - limit.longest;
  const size_t left = limit.centred ? (over + 1) / 2 : over;
  const std::string shown = ToReadingUtf8(visual.substr(left, limit.longest));
  const std::string cut =
      ToReadingUtf8(visual.substr(0, left)) +
      (limit.centred && over > left ? " … " + ToReadingUtf8(visual.substr(left + limit.longest))
                                    : "");
  return Message("the screen has room for \"{1}\" and cuts \"{2}\"", shown, cut);
}

void CheckScreenFit(const PackText& text, TextKind kind, Severity severity,
                    Diagnostics& diagnostics) {
  for (const auto& limit : kScreenLimits) {
    if (limit.kind != kind || text.bytes.size() <= limit.longest) continue;
    const size_t over = text.bytes.size() - limit.longest;
    diagnostics.Add(severity, text.place,
                    Message("{1} of {2} characters is {3} too long for its line of {4}: {5}; {6}",
                            KindName(kind), text.bytes.size(), over, limit.longest,
                            Message(limit.problem), WhereTheScreenCuts(text.bytes, limit)));
  }
  for (const char byte : text.bytes) {
    if (IsFontByte(static_cast<unsigned char>(byte))) continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(byte));
    diagnostics.Add(
        severity, text.place,
        Message("{1} holds the byte {2}, which the game's font cannot show", KindName(kind), hex));
    break;
  }
}

// By RecordKind: no record, and more than a file can count.
constexpr const char* kCountWords[][2] = {
    {MessageKey("no subjects: at least one is needed"),
     MessageKey("{1} subjects, more than the {2} a file can count")},
    {MessageKey("no questions: at least one is needed"),
     MessageKey("{1} questions, more than the {2} a file can count")},
    {MessageKey("no remarks: at least one is needed"),
     MessageKey("{1} remarks, more than the {2} a file can count")},
};

void CheckCount(size_t count, const Place& place, RecordKind kind, Diagnostics& diagnostics) {
  if (count == 0) {
    diagnostics.Error(place, Message(kCountWords[static_cast<int>(kind)][0]));
  } else if (count > static_cast<size_t>(kMaxCount)) {
    diagnostics.Error(place, TooManyToCount(kind, count));
  }
}

void CheckSubjectIndex(const ContentPack& pack, Severity screenFit, Diagnostics& diagnostics) {
  std::map<std::string, Place> titles;
  for (const auto& subject : pack.subjects) {
    const auto [first, isNew] = titles.emplace(subject.title.bytes, subject.title.place);
    if (!isNew) {
      diagnostics.Warning(subject.title.place,
                          Message("the same title as {1}: the game offers only one of them at a "
                                  "time",
                                  Where(first->second)));
    }
    CheckScreenFit(subject.title, TextKind::kTitle, screenFit, diagnostics);
  }
  if (!pack.indexComplete) return;
  if (pack.subjects.empty() && pack.droppedSubjects > 0) return;
  CheckCount(pack.subjects.size(), pack.indexPlace, RecordKind::kSubject, diagnostics);
  const bool untitled = titles.size() == 1 && titles.begin()->first.empty();
  if (!pack.subjects.empty() && untitled && pack.droppedSubjects == 0) {
    diagnostics.Error(pack.indexPlace, Message("no subject has a title; the game offers none and "
                                               "stops (exit status 150)"));
    return;
  }
  // Fewer titles offer fewer rows: the game of this edition plays them, an older one cannot.
  if (!pack.subjects.empty() && titles.size() + pack.droppedSubjects < kOfferedSubjects) {
    diagnostics.Note(pack.indexPlace,
                     Message("only {1} different title(s): the game offers all of them at every "
                             "turn, one row each, in place of four subjects; such a pack needs "
                             "this edition of the game (an older one stops on it with exit "
                             "status 150)",
                             titles.size()));
  }
}

// A question's own answers as the game draws them: one equal to the right answer or to an
// earlier own answer is never shown (a build refuses them; a .dat folder may hold them).
void CheckOwnAnswers(const PackQuestion& q, Severity screenFit, Diagnostics& diagnostics) {
  if (!q.ownAnswers.empty() && !IsAskedLevel(q.level)) {
    diagnostics.Warning(q.ownAnswers.front().place,
                        Message("own wrong answers of a record of level {1}, which is never "
                                "asked ({2}); the game never shows them",
                                q.level, Where(q.answer.place)));
  }
  for (size_t i = 0; i < q.ownAnswers.size(); ++i) {
    const PackText& own = q.ownAnswers[i];
    CheckScreenFit(own, TextKind::kAnswer, screenFit, diagnostics);
    if (own.bytes == q.answer.bytes) {
      diagnostics.Warning(own.place, Message("the own wrong answer is the question's right answer "
                                             "({1}); the game never shows it",
                                             Where(q.answer.place)));
      continue;
    }
    for (size_t j = 0; j < i; ++j) {
      if (q.ownAnswers[j].bytes != own.bytes) continue;
      diagnostics.Warning(own.place, Message("the same own wrong answer as {1}; the game shows "
                                             "it once",
                                             Where(q.ownAnswers[j].place)));
      break;
    }
  }
}

void CheckOwnAnswerCount(const ContentPack& pack, Diagnostics& diagnostics) {
  size_t count = 0;
  const Place* first = nullptr;
  for (const auto& file : pack.questionFiles) {
    for (const auto& q : file.questions) {
      if (first == nullptr && !q.ownAnswers.empty()) first = &q.ownAnswers.front().place;
      count += q.ownAnswers.size();
    }
  }
  if (count > static_cast<size_t>(kMaxCount)) {
    diagnostics.Error(*first, Message("{1} own wrong answers, more than the {2} a file can count",
                                      count, kMaxCount));
  }
}

// True when a record left out after an error might have been of `level`.
bool MayHaveBeenOfLevel(const PackQuestionFile& file, int level) {
  return std::any_of(file.dropped.begin(), file.dropped.end(),
                     [level](const std::optional<int16_t>& l) { return !l || *l == level; });
}

void CheckQuestionFile(const PackQuestionFile& file, Severity screenFit, Diagnostics& diagnostics) {
  std::set<std::string> answers;
  bool hasLevel[kHighestAskedLevel + 1] = {};
  for (const auto& q : file.questions) {
    if (IsAskedLevel(q.level)) {
      hasLevel[q.level] = true;
    } else if (!IsExtraAnswer(q)) {
      diagnostics.Warning(q.question.place,
                          Message("level {1}: the question is never asked (the game asks levels "
                                  "1, 2 and 3); its answer serves only as a wrong answer",
                                  q.level));
    }
    answers.insert(q.answer.bytes);
    CheckScreenFit(q.question, TextKind::kQuestion, screenFit, diagnostics);
    CheckScreenFit(q.answer, TextKind::kAnswer, screenFit, diagnostics);
    CheckOwnAnswers(q, screenFit, diagnostics);
  }
  CheckAnswerKinds(file, diagnostics);
  CheckAnswersGivenAway(file, diagnostics);
  if (!file.complete) return;
  if (file.questions.empty() && !file.dropped.empty()) return;
  CheckCount(file.questions.size(), file.place, RecordKind::kQuestion, diagnostics);
  if (file.questions.empty()) return;
  for (int level = 1; level <= kHighestAskedLevel; ++level) {
    if (!hasLevel[level] && !MayHaveBeenOfLevel(file, level)) {
      diagnostics.Error(file.place, Message("no question of level {1}; the game asks one when the "
                                            "subject is taken at odds 1:{1}",
                                            level));
    }
  }
  // Only questions that draw wrong answers from the others' need four different answers.
  if (!AskedQuestionsDrawOnlyOwnAnswers(file) &&
      answers.size() + file.dropped.size() < kShownAnswers) {
    diagnostics.Error(file.place, Message("only {1} different answer(s); a question shows four "
                                          "different answers, so at least four are needed",
                                          answers.size()));
  }
}

void CheckMessageFile(const PackMessageFile& file, Severity screenFit, Diagnostics& diagnostics) {
  for (const auto& message : file.messages) {
    CheckScreenFit(message, TextKind::kRemark, screenFit, diagnostics);
  }
  if (file.complete) CheckCount(file.messages.size(), file.place, RecordKind::kRemark, diagnostics);
}

}  // namespace

Message TooManyToCount(RecordKind kind, size_t count) {
  return Message(kCountWords[static_cast<int>(kind)][1], count, kMaxCount);
}

void CheckPackLimits(const ContentPack& pack, Severity screenFit, Diagnostics& diagnostics) {
  CheckSubjectIndex(pack, screenFit, diagnostics);
  for (const auto& file : pack.questionFiles) CheckQuestionFile(file, screenFit, diagnostics);
  for (const auto& file : pack.messageFiles) CheckMessageFile(file, screenFit, diagnostics);
  CheckOwnAnswerCount(pack, diagnostics);
}

}  // namespace himur::content
