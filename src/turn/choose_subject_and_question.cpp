// The subject offer, the choice and the question with its four answers. Every draw loop
// picks from the file read whole when the step opened it; content with which a loop could
// never end, and a chosen subject without a file name, stop the program with a report.
#include <algorithm>
#include <array>
#include <string>

#include "content/content_files.h"
#include "game/game.h"
#include "platform/key_codes.h"
#include "turn/question_answers.h"
#include "turn/turn_screens.h"

namespace himur {
namespace {

struct Subject {
  HebrewText fileName;
  HebrewText title;
  int record = 0;  // where it came from, for the report on a missing file name
  int32_t fileNameLine = 0;
};
using FourSubjects = std::array<Subject, 4>;

struct Offer {
  FourSubjects subjects;
  int16_t count = 0;  // subject.dat's count, for the report on a missing file name
};

bool SameTitleAsAny(std::string_view title, const FourSubjects& subjects, int below) {
  for (int i = 0; i < below; ++i) {
    if (subjects[static_cast<size_t>(i)].title.view() == title) return true;
  }
  return false;
}

// One pick over the records of `pass`.
Subject DrawSubject(ContentFiles& content, const SubjectIndex& index,
                    const std::vector<SubjectRecord>& pass) {
  const int r = content.PickRecordNumber(index);
  const SubjectRecord& record = pass[static_cast<size_t>(r - 1)];
  return {HebrewText(index.Text(record.fileName)), HebrewText(index.Text(record.title)), r,
          record.fileName.line};
}

// Four subjects with different titles: the first from the first pass, each further one
// drawn again until its title is new.
Offer DrawFourSubjects(ContentFiles& content) {
  const SubjectIndex index = content.OpenSubjectIndex();
  Offer offer{{}, index.Count()};
  FourSubjects& subjects = offer.subjects;
  subjects[0] = DrawSubject(content, index, index.FirstDraw());
  const auto& later = index.LaterDraws();
  for (int k = 1; k < 4; ++k) {
    const bool canEnd = std::any_of(later.begin(), later.end(), [&](const SubjectRecord& r) {
      return !SameTitleAsAny(index.Text(r.title), subjects, k);
    });
    if (!canEnd) {
      ContentFiles::StopForHopelessDraw(index, "fewer than four different titles");
    }
    Subject& subject = subjects[static_cast<size_t>(k)];
    do {
      subject = DrawSubject(content, index, later);
    } while (SameTitleAsAny(subject.title.view(), subjects, k));
  }
  return offer;
}

// The offer: the prompt with the player's name, the four titles and the odds drawn for them.
void OfferSubjects(Platform& platform, GameState& state, const FourSubjects& subjects) {
  SubjectOffer offer;
  const int player = state.currentPlayer;
  if (player >= 1 && player <= 4) offer.playerName = state.playerNames[player];
  for (int k = 1; k <= 4; ++k) {
    offer.titles[static_cast<size_t>(k - 1)] = subjects[static_cast<size_t>(k - 1)].title;
    state.subjectOdds[k] = static_cast<int16_t>(platform.RandomBelow(3) + 1);
  }
  offer.odds = state.subjectOdds;
  DrawSubjectOffer(platform, offer);
}

// The choice: a digit 1..4, or 0 for Esc.
int ReadSubjectChoice(Platform& platform) {
  uint8_t key = 0;
  do {
    key = platform.ReadKey();
  } while (key != kEsc && (key < '1' || key > '4'));
  return key == kEsc ? 0 : key - '0';
}

// A chosen subject without a question-file name (an empty line, or a record beyond the end
// of the file) is never opened: the program stops with the report instead.
void RequireQuestionFileName(const Subject& subject, int16_t count) {
  if (!subject.fileName.empty()) return;
  ContentFiles::StopForLimit(kSubjectIndexName, subject.fileNameLine,
                             "subject " + std::to_string(subject.record) + " of " +
                                 std::to_string(count) + " names no question file");
}

// A question of `level`, drawn until one has it.
const QuestionRecord& DrawQuestion(ContentFiles& content, const QuestionFile& file, int16_t level) {
  const auto& questions = file.Questions();
  // A negative count, or a level line in range that fails, ends the program at a pick.
  const bool canEnd = file.Count() < 0 || static_cast<int>(questions.size()) < file.PickRange() ||
                      std::any_of(questions.begin(), questions.end(),
                                  [level](const QuestionRecord& q) { return q.level == level; });
  if (!canEnd) {
    ContentFiles::StopForHopelessDraw(file, "no question of level " + std::to_string(level));
  }
  for (;;) {
    const QuestionRecord& question = content.QuestionAt(file, content.PickRecordNumber(file));
    if (question.level == level) return question;
  }
}

}  // namespace

void Game::ChooseSubjectAndQuestion() {
  if (state.abortRequested) return;
  const Offer offer = DrawFourSubjects(content_);
  OfferSubjects(platform_, state, offer.subjects);
  const int chosen = ReadSubjectChoice(platform_);
  if (chosen == 0) {
    state.abortRequested = true;
    return;
  }
  ClearChosenSubject(platform_);

  const Subject& subject = offer.subjects[static_cast<size_t>(chosen - 1)];
  RequireQuestionFileName(subject, offer.count);
  const QuestionFile file = content_.OpenQuestionFile(subject.fileName.view());
  const QuestionRecord& question = DrawQuestion(content_, file, state.subjectOdds[chosen]);
  state.questionLevel = question.level;
  state.questionText = HebrewText(file.Text(question.question));
  state.answers[1] = HebrewText(file.Text(question.answer));
  DrawWrongAnswers(file, state.answers, [&] { return content_.PickRecordNumber(file); });

  // The right answer's row.
  state.correctSlot = static_cast<int16_t>(platform_.RandomBelow(4) + 1);
  PlaceRightAnswer(state.answers, state.correctSlot);
  DrawQuestionScreen(platform_, {subject.title, state.questionText, state.answers});
}

}  // namespace himur
