// The two sheets of a game's results.
#include "sheets/results_workbook.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "messages/message.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

// Carries a game's turns between three forms: lines of text, TurnRecord values and a workbook.
// ReadTurnLines and TurnLines are two sides of one format and must agree on the order and number
// of a turn's lines. ResultsWorkbook goes through the turns once, writing a row for each and
// counting by question as it goes, then makes the second sheet from those counts. The header
// arrays hold message keys that are put into the chosen language when a sheet is built, and their
// order must match the column numbers ResultsWorkbook writes.
constexpr const char* kTurnHeaders[] = {
    MessageKey("turn"),         MessageKey("player"), MessageKey("topic"),
    MessageKey("odds"),         MessageKey("stake"),  MessageKey("question"),
    MessageKey("answer given"), MessageKey("result"), MessageKey("balance after"),
};
constexpr const char* kQuestionHeaders[] = {MessageKey("question"), MessageKey("topic"),
                                            MessageKey("times asked"),
                                            MessageKey("answered right")};
// Indexed by the outcome's number, the same 0, 1 and 2 that the turn lines carry, so the order
// here must follow TurnOutcome.
constexpr const char* kOutcomeWords[] = {MessageKey("right"), MessageKey("wrong"),
                                         MessageKey("time out")};

SheetRow HeaderRow(const char* const* headers, size_t count, Language language) {
  SheetRow row{1, {}};
  for (size_t i = 0; i < count; ++i) {
    row.cells.push_back({static_cast<int>(i) + 1, Message(headers[i]).In(language)});
  }
  return row;
}

std::string Reading(const HebrewText& text) {
  return ToReadingUtf8(text.view());
}

// A cell that is left out when its text is empty (a sheet keeps no empty cells).
void AddText(SheetRow& row, int column, std::string text) {
  // Columns are given outright, so a skipped cell shifts nothing: with no answer given, column 7
  // is absent and the result still stands in column 8.
  if (!text.empty()) row.cells.push_back({column, std::move(text)});
}
void AddNumber(SheetRow& row, int column, long long value) {
  row.cells.push_back({column, std::to_string(value), true});
}

// A question is known by its subject and its text together, so the same words under two subjects
// are counted apart.
struct AskedQuestion {
  HebrewText subject;
  HebrewText question;
  int asked = 0;
  int right = 0;
};

// Must equal the number of items TurnLines writes for a turn; the offsets 0 to 8 in ReadTurnLines
// rest on it too.
constexpr size_t kLinesPerTurn = 9;

// The whole text must be one number: "-5" reads, while an empty text, "12a", " 7" and a value too
// large for long long give nullopt.
std::optional<long long> Whole(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<TurnRecord> ReadTurnLines(std::string_view lines) {
  std::vector<std::string_view> line;
  for (size_t at = 0; at < lines.size();) {
    // Empty lines are kept, since an empty text must still hold its place among the nine. A last
    // line without CR LF counts as well.
    const size_t end = lines.find("\r\n", at);
    line.push_back(
        lines.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    // Without this break, npos + 2 would wrap round to 1 and the loop would start over near the
    // beginning.
    if (end == std::string_view::npos) break;
    at = end + 2;
  }
  std::vector<TurnRecord> turns;
  // Twenty lines give turns at 0 and 9, and the last two lines are dropped. The step stays nine
  // even when a turn is skipped, so a bad number costs that turn alone.
  for (size_t first = 0; first + kLinesPerTurn <= line.size(); first += kLinesPerTurn) {
    const auto number = [&](size_t i) { return Whole(line[first + i]); };
    const auto turn = number(0), odds = number(3), stake = number(4), outcome = number(7),
               balance = number(8);
    // The outcome's range is checked before the cast because ResultsWorkbook uses it as an index
    // into kOutcomeWords.
    if (!turn || !odds || !stake || !outcome || !balance || *outcome < 0 || *outcome > 2) continue;
    turns.push_back({static_cast<int>(*turn), HebrewText(line[first + 1]),
                     HebrewText(line[first + 2]), static_cast<int16_t>(*odds),
                     static_cast<int32_t>(*stake), HebrewText(line[first + 5]),
                     HebrewText(line[first + 6]), static_cast<TurnOutcome>(*outcome),
                     static_cast<int32_t>(*balance)});
  }
  return turns;
}

// Each item, the last one included, ends in CR LF, so the lines of several turns can follow one
// another directly. A text must not hold CR LF itself, or the later lines would move out of place.
std::string TurnLines(const std::vector<TurnRecord>& turns) {
  std::string lines;
  for (const TurnRecord& t : turns) {
    for (const std::string& item :
         {std::to_string(t.turn), t.player.str(), t.subject.str(), std::to_string(t.odds),
          std::to_string(t.stake), t.question.str(), t.answerGiven.str(),
          std::to_string(static_cast<int>(t.outcome)), std::to_string(t.balanceAfter)}) {
      lines += item + "\r\n";
    }
  }
  return lines;
}

Workbook ResultsWorkbook(const std::vector<TurnRecord>& turns, Language language) {
  Sheet turnSheet{Message("turns").In(language),
                  {HeaderRow(kTurnHeaders, std::size(kTurnHeaders), language)}};
  std::vector<AskedQuestion> asked;  // in the order first asked
  for (const TurnRecord& t : turns) {
    // The header is already in the sheet, so the first turn gets row 2.
    SheetRow row{static_cast<int>(turnSheet.rows.size()) + 1, {}};
    AddNumber(row, 1, t.turn);
    AddText(row, 2, Reading(t.player));
    AddText(row, 3, Reading(t.subject));
    AddText(row, 4, "1:" + std::to_string(t.odds));
    AddNumber(row, 5, t.stake);
    AddText(row, 6, Reading(t.question));
    AddText(row, 7, Reading(t.answerGiven));
    AddText(row, 8, Message(kOutcomeWords[static_cast<size_t>(t.outcome)]).In(language));
    AddNumber(row, 9, t.balanceAfter);
    turnSheet.rows.push_back(std::move(row));

    auto found = std::find_if(asked.begin(), asked.end(), [&t](const AskedQuestion& q) {
      return q.subject == t.subject && q.question == t.question;
    });
    // Adding may move the vector's storage, so found is taken anew from insert and the counts
    // below reach the new entry.
    if (found == asked.end()) found = asked.insert(asked.end(), {t.subject, t.question});
    ++found->asked;
    // A wrong answer and a time out raise only the asked count: a question asked three times and
    // answered right once ends as 3 and 1.
    if (t.outcome == TurnOutcome::kRight) ++found->right;
  }
  Sheet questionSheet{Message("questions").In(language),
                      {HeaderRow(kQuestionHeaders, std::size(kQuestionHeaders), language)}};
  for (const AskedQuestion& q : asked) {
    SheetRow row{static_cast<int>(questionSheet.rows.size()) + 1, {}};
    AddText(row, 1, Reading(q.question));
    AddText(row, 2, Reading(q.subject));
    AddNumber(row, 3, q.asked);
    AddNumber(row, 4, q.right);
    questionSheet.rows.push_back(std::move(row));
  }
  return {{std::move(turnSheet), std::move(questionSheet)}};
}

}  // namespace himur::content
