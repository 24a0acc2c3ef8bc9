// Sorting a question file's different answers by kind and naming those that stand out from
// the largest group.
#include "rules/answer_kinds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "messages/message.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

constexpr size_t kJudgedKinds = 3;  // kNumber, kHebrew, kLatin
// Each kind in words, for one answer and for more.
constexpr const char* kKindWords[kJudgedKinds][2] = {
    {MessageKey("{1} number"), MessageKey("{1} numbers")},
    {MessageKey("{1} answer in Hebrew words"), MessageKey("{1} answers in Hebrew words")},
    {MessageKey("{1} answer in Latin letters"), MessageKey("{1} answers in Latin letters")}};

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsHebrew(unsigned char c) {
  return c >= 0x80 && c <= 0x9A;
}
bool IsLatin(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

Message Counted(size_t kind, size_t count) {
  return Message(kKindWords[kind][count == 1 ? 0 : 1], count);
}

Message Quoted(const std::vector<std::string>& answers) {
  std::vector<std::string> quoted;
  for (const auto& answer : answers) quoted.push_back('"' + ToReadingUtf8(answer) + '"');
  return ListMessage(quoted, MessageKey("{1}, {2}"), true);
}

}  // namespace

AnswerKind KindOfAnswer(std::string_view cp862) {
  bool digit = false;
  bool hebrew = false;
  bool latin = false;
  for (const char c : cp862) {
    const auto byte = static_cast<unsigned char>(c);
    digit = digit || IsDigit(byte);
    hebrew = hebrew || IsHebrew(byte);
    latin = latin || IsLatin(byte);
  }
  if (digit && !hebrew && !latin) return AnswerKind::kNumber;
  if (hebrew && !digit && !latin) return AnswerKind::kHebrew;
  if (latin && !digit && !hebrew) return AnswerKind::kLatin;
  return AnswerKind::kOther;
}

void CheckAnswerKinds(const PackQuestionFile& file, Diagnostics& diagnostics) {
  // Only a question that draws wrong answers from the others' can be given away by their kind.
  const auto asked = [](const PackQuestion& q) { return IsAskedLevel(q.level); };
  const bool anyAsked = std::any_of(file.questions.begin(), file.questions.end(), asked);
  if (anyAsked && std::all_of(file.questions.begin(), file.questions.end(),
                              [&](const auto& q) { return !asked(q) || DrawsOnlyOwnAnswers(q); })) {
    return;
  }
  std::array<std::vector<std::string>, kJudgedKinds> byKind;
  std::set<std::string> seen;
  for (const auto& q : file.questions) {
    if (!seen.insert(q.answer.bytes).second) continue;
    const auto kind = static_cast<size_t>(KindOfAnswer(q.answer.bytes));
    if (kind < kJudgedKinds) byKind[kind].push_back(q.answer.bytes);
  }
  const auto largest =
      std::max_element(byKind.begin(), byKind.end(),
                       [](const auto& a, const auto& b) { return a.size() < b.size(); });
  std::optional<Message> standOut;
  for (size_t kind = 0; kind < kJudgedKinds; ++kind) {
    if (&byKind[kind] == &*largest || byKind[kind].empty()) continue;
    const Message kindList =
        Message("{1}: {2}", Counted(kind, byKind[kind].size()), Quoted(byKind[kind]));
    standOut = standOut ? Message("{1}; {2}", *standOut, kindList) : kindList;
  }
  if (!standOut) return;
  const auto largestKind = static_cast<size_t>(largest - byKind.begin());
  diagnostics.Warning(file.place,
                      Message("the answers mix kinds a player tells apart at a glance, so a wrong "
                              "answer drawn from another question can give the right one away: "
                              "beside {1} stand {2}",
                              Counted(largestKind, largest->size()), *standOut));
}

}  // namespace himur::content
