// The subject offer, the choice and the question with its four answers. Every draw loop
// picks from the file read whole when the step opened it; content with which a loop could
// never end, and a chosen subject without a file name, stop the program with a report. A
// subject.dat of one to three different titles offers that many rows.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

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
  int rows = 4;       // the subjects offered: 4, or as many different titles as there are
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

bool HasTitle(const std::vector<SubjectRecord>& pass) {
  return std::any_of(pass.begin(), pass.end(),
                     [](const SubjectRecord& r) { return r.title.length > 0; });
}

// Up to four subjects with different titles: the first from the first pass, each further one
// drawn again until its title is new. When no record left has a new title, the offer ends
// there; a subject.dat without any title stops the program.
Offer DrawOffer(ContentFiles& content) {
  const SubjectIndex index = content.OpenSubjectIndex();
  Offer offer{{}, 4, index.Count()};
  if (!HasTitle(index.FirstDraw()) && !HasTitle(index.LaterDraws())) {
    ContentFiles::StopForHopelessDraw(index, "no title");
  }
  FourSubjects& subjects = offer.subjects;
  subjects[0] = DrawSubject(content, index, index.FirstDraw());
  const auto& later = index.LaterDraws();
  for (int k = 1; k < 4; ++k) {
    const bool canEnd = std::any_of(later.begin(), later.end(), [&](const SubjectRecord& r) {
      return !SameTitleAsAny(index.Text(r.title), subjects, k);
    });
    if (!canEnd) {
      offer.rows = k;
      break;
    }
    Subject& subject = subjects[static_cast<size_t>(k)];
    do {
      subject = DrawSubject(content, index, later);
    } while (SameTitleAsAny(subject.title.view(), subjects, k));
  }
  return offer;
}

// The offer: the prompt with the player's name, the titles and the odds drawn for them. Rows
// beyond a shorter offer have no odds (0).
void OfferSubjects(Platform& platform, GameState& state, const Offer& drawn) {
  const FourSubjects& subjects = drawn.subjects;
  SubjectOffer offer;
  offer.rows = drawn.rows;
  const int player = state.currentPlayer;
  if (player >= 1 && player <= 4) offer.playerName = state.playerNames[player];
  for (int k = drawn.rows + 1; k <= 4; ++k) state.subjectOdds[k] = 0;
  for (int k = 1; k <= drawn.rows; ++k) {
    offer.titles[static_cast<size_t>(k - 1)] = subjects[static_cast<size_t>(k - 1)].title;
    state.subjectOdds[k] = static_cast<int16_t>(platform.RandomBelow(3) + 1);
  }
  offer.odds = state.subjectOdds;
  DrawSubjectOffer(platform, offer);
}

// The choice: a digit 1..rows, or 0 for Esc.
int ReadSubjectChoice(Platform& platform, int rows) {
  uint8_t key = 0;
  do {
    key = platform.ReadKey();
  } while (key != kEsc && (key < '1' || key > '0' + rows));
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

// The own answers of the question at `record` of the subject's file (none without wrong.dat).
std::vector<std::string> OwnAnswersOf(ContentFiles& content, const Subject& subject, int record) {
  const auto own = content.OpenOwnAnswers();
  if (!own) return {};
  std::vector<std::string> answers;
  for (std::string_view answer : own->AnswersOf(subject.fileName.view(), record)) {
    answers.emplace_back(answer);
  }
  return answers;
}

}  // namespace

void Game::ChooseSubjectAndQuestion() {
  if (state.abortRequested) return;
  const Offer offer = DrawOffer(content_);
  OfferSubjects(platform_, state, offer);
  const int chosen = ReadSubjectChoice(platform_, offer.rows);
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
  const std::vector<std::string> own =
      OwnAnswersOf(content_, subject, static_cast<int>(&question - file.Questions().data()) + 1);
  DrawWrongAnswers(
      file, state.answers, [&] { return content_.PickRecordNumber(file); },
      {own.begin(), own.end()},
      [&](int count) { return platform_.RandomBelow(static_cast<uint16_t>(count)); });

  // The right answer's row.
  state.correctSlot = static_cast<int16_t>(platform_.RandomBelow(4) + 1);
  PlaceRightAnswer(state.answers, state.correctSlot);
  DrawQuestionScreen(platform_, {subject.title, state.questionText, state.answers});
}

}  // namespace himur
