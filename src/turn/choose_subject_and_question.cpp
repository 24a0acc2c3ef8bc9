// The subject offer, the choice and the question with its four answers. Every draw loop
// picks from the file read whole when the step opened it; content with which a loop could
// never end, and a chosen subject without a file name, stop the program with a report.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/content_files.h"
#include "game/game.h"
#include "platform/key_codes.h"
#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "screen/screen_layout.h"
#include "text/cp862.h"

namespace himur {
namespace {

constexpr HebrewText kChooseSubjectPrompt = Cp862(".אשונב רחב ,");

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

// "<text> .<k>": a row of the offer or of the answers, cut at 255 bytes.
HebrewText NumberedRow(const HebrewText& text, int k) {
  HebrewText row = text;
  row.Append(" .").Append(DecimalText(k));
  return row;
}

bool SameTitleAsAny(std::string_view title, const FourSubjects& subjects, int below) {
  for (int i = 0; i < below; ++i) {
    if (subjects[static_cast<size_t>(i)].title.view() == title) return true;
  }
  return false;
}

bool SameAnswerAsAny(std::string_view answer, const Slots<HebrewText>& answers, int below) {
  for (int i = 1; i < below; ++i) {
    if (answers[i].view() == answer) return true;
  }
  return false;
}

[[noreturn]] void StopForLimit(ContentFiles& content, const std::string& file, int32_t line,
                               const std::string& problem) {
  content.Stop({kContentLimitCode, ErrorPlace::kContentLimit, file, line, problem});
}

std::string Range(const ContentFile& file) {
  return "records 1.." + std::to_string(file.PickRange());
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
      StopForLimit(content, index.Name(), 0,
                   Range(index) + " hold fewer than four different titles");
    }
    Subject& subject = subjects[static_cast<size_t>(k)];
    do {
      subject = DrawSubject(content, index, later);
    } while (SameTitleAsAny(subject.title.view(), subjects, k));
  }
  return offer;
}

// The offer: the prompt with the player's name, the four rows and the odds drawn for them.
void OfferSubjects(Platform& platform, GameState& state, const FourSubjects& subjects) {
  const int player = state.currentPlayer;
  HebrewText prompt = kChooseSubjectPrompt;
  if (player >= 1 && player <= 4) prompt.Append(state.playerNames[player]);
  DrawRightAligned(platform, kOfferPromptRight, kPromptTop, prompt);
  for (int k = 1; k <= 4; ++k) {
    DrawRightAligned(platform, kChoiceRowRight, RowTop(k),
                     NumberedRow(subjects[static_cast<size_t>(k - 1)].title, k));
    state.subjectOdds[k] = static_cast<int16_t>(platform.RandomBelow(3) + 1);
    DrawRightAligned(platform, kOddsRight, RowTop(k),
                     HebrewText("1:").Append(DecimalText(state.subjectOdds[k])));
  }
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
void RequireQuestionFileName(ContentFiles& content, const Subject& subject, int16_t count) {
  if (!subject.fileName.empty()) return;
  StopForLimit(content, kSubjectIndexName, subject.fileNameLine,
               "subject " + std::to_string(subject.record) + " of " + std::to_string(count) +
                   " names no question file");
}

// A question of `level`, drawn until one has it.
const QuestionRecord& DrawQuestion(ContentFiles& content, const QuestionFile& file, int16_t level) {
  const auto& questions = file.Questions();
  // A negative count, or a level line in range that fails, ends the program at a pick.
  const bool canEnd = file.Count() < 0 || static_cast<int>(questions.size()) < file.PickRange() ||
                      std::any_of(questions.begin(), questions.end(),
                                  [level](const QuestionRecord& q) { return q.level == level; });
  if (!canEnd) {
    StopForLimit(content, file.Name(), 0,
                 Range(file) + " hold no question of level " + std::to_string(level));
  }
  for (;;) {
    const QuestionRecord& question = content.QuestionAt(file, content.PickRecordNumber(file));
    if (question.level == level) return question;
  }
}

// Row j's own answers, among `own`, that differ from the rows above it.
bool OwnAnswerLeft(const std::vector<std::string_view>& own, const GameState& state, int j) {
  return std::any_of(own.begin(), own.end(), [&](std::string_view answer) {
    return !SameAnswerAsAny(answer, state.answers, j);
  });
}

// Row j from the question's own answers: a uniform pick among them, drawn again until it
// differs from the rows above.
HebrewText DrawOwnAnswer(Platform& platform, const std::vector<std::string_view>& own,
                         const GameState& state, int j) {
  std::string_view answer;
  do {
    answer = own[platform.RandomBelow(static_cast<uint16_t>(own.size()))];
  } while (SameAnswerAsAny(answer, state.answers, j));
  return HebrewText(answer);
}

// Row j from the wrong-answer pass, different from the rows above.
HebrewText DrawPoolAnswer(ContentFiles& content, const QuestionFile& file, const GameState& state,
                          int j) {
  const auto& records = file.WrongAnswers();
  const bool canEnd = std::any_of(records.begin(), records.end(), [&](const auto& r) {
    return !SameAnswerAsAny(file.Text(r.answer), state.answers, j);
  });
  if (!canEnd) {
    StopForLimit(content, file.Name(), 0, Range(file) + " hold fewer than four different answers");
  }
  std::string_view answer;
  do {
    answer = file.Text(records[static_cast<size_t>(content.PickRecordNumber(file) - 1)].answer);
  } while (SameAnswerAsAny(answer, state.answers, j));
  return HebrewText(answer);
}

// Three wrong answers, different from each other and from the right one in slot 1: each row
// from the question's own answers while one of them is left for it, else from the file.
void DrawWrongAnswers(Platform& platform, ContentFiles& content, const QuestionFile& file,
                      const std::vector<std::string_view>& own, GameState& state) {
  for (int j = 2; j <= 4; ++j) {
    state.answers[j] = OwnAnswerLeft(own, state, j) ? DrawOwnAnswer(platform, own, state, j)
                                                    : DrawPoolAnswer(content, file, state, j);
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

// The question screen: the title centred over its rule, the question, the four rows.
void DrawQuestionScreen(Platform& platform, const GameState& state, const HebrewText& title) {
  DrawRightAligned(platform, CentredRight(title.size()), kTitleTop, title);
  platform.Line(CentredLeft(title.size()), kTitleRuleY, CentredRuleRight(title.size()),
                kTitleRuleY);
  DrawRightAligned(platform, kQuestionRight, kPromptTop, state.questionText);
  for (int j = 1; j <= 4; ++j) {
    DrawRightAligned(platform, kChoiceRowRight, RowTop(j), NumberedRow(state.answers[j], j));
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
  BlankBox(platform_, kChosenSubjectClearing);

  const Subject& subject = offer.subjects[static_cast<size_t>(chosen - 1)];
  RequireQuestionFileName(content_, subject, offer.count);
  const QuestionFile file = content_.OpenQuestionFile(subject.fileName.view());
  const QuestionRecord& question = DrawQuestion(content_, file, state.subjectOdds[chosen]);
  state.questionLevel = question.level;
  state.questionText = HebrewText(file.Text(question.question));
  state.answers[1] = HebrewText(file.Text(question.answer));
  const std::vector<std::string> own =
      OwnAnswersOf(content_, subject, static_cast<int>(&question - file.Questions().data()) + 1);
  DrawWrongAnswers(platform_, content_, file, {own.begin(), own.end()}, state);

  // The right answer's row.
  state.correctSlot = static_cast<int16_t>(platform_.RandomBelow(4) + 1);
  if (state.correctSlot > 1) std::swap(state.answers[1], state.answers[state.correctSlot]);
  DrawQuestionScreen(platform_, state, subject.title);
  questionAsked_ = true;
  askedSubject_ = subject.title;
}

}  // namespace himur
