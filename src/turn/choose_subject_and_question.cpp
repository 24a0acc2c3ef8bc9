// The subject offer, the choice and the question with its four answers. Every draw loop
// picks from the file held in memory; content with which a loop could never end, and a
// chosen subject without a file name, stop the program with a report.
#include <string>
#include <utility>

#include "content/content_files.h"
#include "game/game.h"
#include "screen/cp862.h"

namespace himur {
namespace {

constexpr const char* kSubjectFile = "subject.dat";
constexpr HebrewText kChooseSubjectPrompt = Cp862(".אשונב רחב ,");
constexpr uint8_t kEsc = 27;

struct Subject {
  HebrewText fileName;
  HebrewText title;
  int record = 0;  // where it came from, for the report on a missing file name
  int32_t fileNameLine = 0;
};

// One pick over the records of "subject.dat" from the current position.
Subject DrawSubject(ContentFiles& content, int16_t count) {
  const int r = content.PickRecordNumber(count);
  const RecordView record = content.ReadRecords(kSubjectRecord, r);
  return {HebrewText(record.lines[0].text), HebrewText(record.lines[1].text), r,
          record.lines[0].lineNumber};
}

// "<text> .<k>": a row of the offer or of the answers, cut at 255 bytes.
HebrewText NumberedRow(const HebrewText& text, int k) {
  HebrewText row = text;
  row.Append(" .").Append(DecimalText(k));
  return row;
}

bool SameTitleAsAny(std::string_view title, const Subject* subjects, int count) {
  for (int i = 0; i < count; ++i) {
    if (subjects[i].title.view() == title) return true;
  }
  return false;
}

bool SameAnswerAsAny(std::string_view answer, const Slots<HebrewText>& answers, int below) {
  for (int i = 1; i < below; ++i) {
    if (answers[i].view() == answer) return true;
  }
  return false;
}

[[noreturn]] void StopForLimit(ContentFiles& content, const std::string& problem) {
  content.StopWithRuntimeError(kContentLimitCode, ErrorPlace::kContentLimit, problem);
}

std::string Range(int16_t count) {
  return "records 1.." + std::to_string(count < 1 ? 1 : count);
}

// A chosen subject without a question-file name (an empty line, or a record beyond the end
// of the file) is never opened: the program stops with the report instead.
void RequireQuestionFileName(ContentFiles& content, const Subject& subject, int16_t count) {
  if (!subject.fileName.empty()) return;
  StopForLimit(content, std::string(kSubjectFile) + ", line " +
                            std::to_string(subject.fileNameLine) + ": subject " +
                            std::to_string(subject.record) + " of " + std::to_string(count) +
                            " names no question file");
}

}  // namespace

void Game::ChooseSubjectAndQuestion() {
  if (state.abortRequested) return;

  // Four subjects with different titles.
  Subject subjects[4];
  content.OpenContentFile(kSubjectFile);
  const int16_t subjectCount = content.ReadNumberLine();
  subjects[0] = DrawSubject(content, subjectCount);
  for (int k = 1; k < 4; ++k) {
    const auto isNew = [&](const RecordView& v) {
      return !SameTitleAsAny(v.lines[1].text, subjects, k);
    };
    content.OpenContentFile(kSubjectFile);
    content.SkipLine();
    if (!content.DrawCanEnd(kSubjectRecord, subjectCount, isNew)) {
      StopForLimit(content, std::string(kSubjectFile) + ": " + Range(subjectCount) +
                                " hold fewer than four different titles");
    }
    do {
      content.OpenContentFile(kSubjectFile);
      content.SkipLine();
      subjects[k] = DrawSubject(content, subjectCount);
    } while (SameTitleAsAny(subjects[k].title.view(), subjects, k));
  }
  content.CloseContentFile();

  // The offer.
  const int player = state.currentPlayer;
  HebrewText prompt = kChooseSubjectPrompt;
  if (player >= 1 && player <= 4) prompt.Append(state.playerNames[player]);
  DrawRightAligned(352, 60, prompt);
  for (int k = 1; k <= 4; ++k) {
    const auto y = static_cast<int16_t>(60 + 20 * k);
    DrawRightAligned(516, y, NumberedRow(subjects[k - 1].title, k));
    state.subjectOdds[k] = static_cast<int16_t>(platform.RandomBelow(3) + 1);
    DrawRightAligned(200, y, HebrewText("1:").Append(DecimalText(state.subjectOdds[k])));
  }

  // The choice.
  uint8_t key = 0;
  do {
    key = platform.ReadKey();
  } while (key != kEsc && (key < '1' || key > '4'));
  if (key == kEsc) {
    state.abortRequested = true;
    return;
  }
  const int chosen = key - '0';
  platform.SetFillStyle(1, 0);
  platform.Bar(12, 12, 600, 460);

  // A question of the chosen level.
  const Subject& subject = subjects[chosen - 1];
  const int16_t level = state.subjectOdds[chosen];
  RequireQuestionFileName(content, subject, subjectCount);
  content.OpenContentFile(subject.fileName.view());
  const int16_t questionCount = content.ReadNumberLine();
  if (!content.DrawCanEnd(kQuestionRecord, questionCount,
                          [&](const RecordView& v) { return v.lines[0].number == level; })) {
    StopForLimit(content, content.OpenFileName() + ": " + Range(questionCount) +
                              " hold no question of level " + std::to_string(level));
  }
  // The fields take the values of the accepted record only: a rejected draw leaves nothing
  // that anyone could see, and copying texts on every draw would cost more than the draw.
  RecordView question;
  do {
    content.OpenContentFile(subject.fileName.view());
    content.ReadNumberLine();
    question = content.PickRecord(kQuestionRecord, questionCount);
  } while (question.lines[0].number != level);
  state.questionLevel = question.lines[0].number;
  state.questionText = HebrewText(question.lines[1].text);
  state.answers[1] = HebrewText(question.lines[2].text);

  // Three wrong answers, different from each other and from the right one.
  for (int j = 2; j <= 4; ++j) {
    content.OpenContentFile(subject.fileName.view());
    content.SkipLine();
    if (!content.DrawCanEnd(kAnswerRecord, questionCount, [&](const RecordView& v) {
          return !SameAnswerAsAny(v.lines[2].text, state.answers, j);
        })) {
      StopForLimit(content, content.OpenFileName() + ": " + Range(questionCount) +
                                " hold fewer than four different answers");
    }
    std::string_view answer;
    do {
      content.OpenContentFile(subject.fileName.view());
      content.SkipLine();
      answer = content.PickRecord(kAnswerRecord, questionCount).lines[2].text;
    } while (SameAnswerAsAny(answer, state.answers, j));
    state.answers[j] = HebrewText(answer);
  }

  // The right answer's row.
  state.correctSlot = static_cast<int16_t>(platform.RandomBelow(4) + 1);
  if (state.correctSlot > 1) std::swap(state.answers[1], state.answers[state.correctSlot]);

  // The question screen.
  const auto length = static_cast<int16_t>(subject.title.size());
  DrawRightAligned(static_cast<int16_t>(300 + 4 * length), 40, subject.title);
  platform.Line(static_cast<int16_t>(308 - 4 * length), 50, static_cast<int16_t>(307 + 4 * length),
                50);
  DrawRightAligned(600, 60, state.questionText);
  for (int j = 1; j <= 4; ++j) {
    DrawRightAligned(516, static_cast<int16_t>(60 + 20 * j), NumberedRow(state.answers[j], j));
  }
  content.CloseContentFile();
}

}  // namespace himur
