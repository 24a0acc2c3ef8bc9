// Words as a reader reads them, their forms without prefix letters, and the table of words
// every question may hold.
#include "rules/answer_in_question.h"

#include <algorithm>
#include <iterator>

#include "messages/message.h"
#include "plain/utf8_coding.h"
#include "visual/character_classes.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

constexpr size_t kShortestDistinctive = 3;
constexpr size_t kMostPrefixes = 2;
constexpr std::u32string_view kPrefixLetters = U"הובלמשכ";

// Words of three letters or more that questions hold whatever they ask, as they are written
// without prefix letters (and in lower case).
constexpr std::u32string_view kCommonWords[] = {
    U"מהו",   U"מהי",  U"מהם",   U"מהן",   U"מיהו",  U"מיהי", U"מיהם",   U"איזה",  U"איזו",
    U"אילו",  U"איפה", U"היכן",  U"מתי",   U"כמה",   U"למה",  U"מדוע",   U"איך",   U"כיצד",
    U"הוא",   U"היא",  U"זאת",   U"אלה",   U"אשר",   U"אין",  U"יותר",   U"ביותר", U"פחות",
    U"הכי",   U"נקרא", U"נקראת", U"מכונה", U"שמו",   U"שמה",  U"היה",    U"הייתה", U"what",
    U"which", U"who",  U"whom",  U"whose", U"where", U"when", U"why",    U"how",   U"the",
    U"and",   U"are",  U"was",   U"were",  U"does",  U"did",  U"called", U"name"};

bool IsWordCharacter(char32_t c) {
  return IsHebrewLetter(c) || (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') ||
         (c >= U'A' && c <= U'Z');
}

struct Word {
  std::u32string written;
  std::u32string compared;  // in lower case
};

std::vector<Word> WordsOf(std::string_view utf8) {
  const std::u32string text = DecodeUtf8(utf8).value_or(std::u32string()) + U' ';
  std::vector<Word> words;
  Word word;
  for (const char32_t c : text) {
    if (IsWordCharacter(c)) {
      word.written.push_back(c);
      word.compared.push_back(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
    } else if (!word.written.empty()) {
      words.push_back(std::move(word));
      word = {};
    }
  }
  return words;
}

bool IsCommon(std::u32string_view word) {
  return std::find(std::begin(kCommonWords), std::end(kCommonWords), word) !=
         std::end(kCommonWords);
}

// The word and its forms without one and two prefix letters, those that are distinctive.
std::vector<std::u32string_view> DistinctiveForms(std::u32string_view word) {
  std::vector<std::u32string_view> forms;
  for (size_t cut = 0; cut <= kMostPrefixes && cut < word.size(); ++cut) {
    if (cut > 0 && kPrefixLetters.find(word[cut - 1]) == std::u32string_view::npos) break;
    const std::u32string_view form = word.substr(cut);
    if (form.size() < kShortestDistinctive || IsCommon(form)) break;
    forms.push_back(form);
  }
  return forms;
}

// True when one word is the other with up to two prefix letters before it: only one of the
// two loses letters, so that "מלטה" and "ולטה" stay apart.
bool SameWord(const std::vector<std::u32string_view>& a,
              const std::vector<std::u32string_view>& b) {
  if (a.empty() || b.empty()) return false;
  return std::find(a.begin(), a.end(), b.front()) != a.end() ||
         std::find(b.begin(), b.end(), a.front()) != b.end();
}

}  // namespace

std::string WordGivenAway(std::string_view question, std::string_view answer) {
  const std::vector<Word> questionWords = WordsOf(question);
  for (const auto& answerWord : WordsOf(answer)) {
    const auto answerForms = DistinctiveForms(answerWord.compared);
    for (const auto& questionWord : questionWords) {
      if (SameWord(DistinctiveForms(questionWord.compared), answerForms)) {
        return EncodeUtf8(questionWord.written);
      }
    }
  }
  return {};
}

void CheckAnswersGivenAway(const PackQuestionFile& file, Diagnostics& diagnostics) {
  for (const auto& q : file.questions) {
    // Own wrong answers are written for the question, so they may repeat its words too.
    if (!IsAskedLevel(q.level) || DrawsOnlyOwnAnswers(q)) continue;
    const std::string answer = ToReadingUtf8(q.answer.bytes);
    const std::string word = WordGivenAway(ToReadingUtf8(q.question.bytes), answer);
    if (word.empty()) continue;
    diagnostics.Warning(q.answer.place,
                        Message("the question gives its answer away: it holds \"{1}\", which the "
                                "answer \"{2}\" repeats; a player picks it among the four without "
                                "knowing it",
                                word, answer));
  }
}

}  // namespace himur::content
