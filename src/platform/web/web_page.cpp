// The entry's calls into the page's script (web/platform_glue.js), the one place besides the
// web platform where the program speaks to the page.
#include "platform/web/web_page.h"

#include <emscripten.h>

namespace himur {

namespace {

// clang-format off
EM_JS(void, JsEnterPackFolder, (), { himurWeb.enterPackFolder(); });
EM_JS(void, JsEnded, (int status, const char* out, int outLength, const char* err,
                      int errLength), {
  himurWeb.ended(status, HEAPU8.slice(out, out + outLength), HEAPU8.slice(err, err + errLength));
});
EM_ASYNC_JS(void, JsWaitForRestart, (), { await himurWeb.waitForRestart(); });
EM_JS(void, JsGameStarted, (), { himurWeb.gameStarted(); });
EM_JS(void, JsGameEnded, (), { himurWeb.gameEnded(); });
EM_JS(void, JsTurnPlayed, (int turn, const char* player, int playerLength, const char* subject,
                           int subjectLength, int odds, int stake, const char* question,
                           int questionLength, const char* answer, int answerLength, int outcome,
                           int balance), {
  himurWeb.turnPlayed({
    turn, odds, stake, outcome, balance,
    player: HEAPU8.slice(player, player + playerLength),
    subject: HEAPU8.slice(subject, subject + subjectLength),
    question: HEAPU8.slice(question, question + questionLength),
    answer: HEAPU8.slice(answer, answer + answerLength),
  });
});
// clang-format on

}  // namespace

void EnterPagePackFolder() {
  JsEnterPackFolder();
}

void TellPageEnded(const ProgramStop& stop) {
  JsEnded(stop.status, stop.standardOutput.data(), static_cast<int>(stop.standardOutput.size()),
          stop.standardError.data(), static_cast<int>(stop.standardError.size()));
}

void WaitForPageRestart() {
  JsWaitForRestart();
}

void PageResults::GameStarted() {
  JsGameStarted();
}

void PageResults::TurnPlayed(const TurnRecord& r) {
  const auto length = [](const HebrewText& text) { return static_cast<int>(text.size()); };
  JsTurnPlayed(r.turn, r.player.view().data(), length(r.player), r.subject.view().data(),
               length(r.subject), r.odds, r.stake, r.question.view().data(), length(r.question),
               r.answerGiven.view().data(), length(r.answerGiven), static_cast<int>(r.outcome),
               r.balanceAfter);
}

void PageResults::GameEnded() {
  JsGameEnded();
}

}  // namespace himur
