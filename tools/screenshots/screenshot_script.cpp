// The keys of the screenshot game, step by step.
#include "screenshot_script.h"

#include "platform/scripted/key_script.h"
#include "text/hebrew_text.h"

namespace himur::screenshots {

namespace {

// Fake hundredths before an answer key: the bar has shrunk by about a third by then.
constexpr int64_t kAnswerAfter = 500;
constexpr int64_t kQuickAnswer = 200;

ScriptStep Prompt(std::string keys, std::string shot = {}) {
  return {StepWait::kPrompt, std::move(shot), [keys] { return keys; }, 0};
}

}  // namespace

std::vector<ScriptStep> ScreenshotScript(const GameState& state) {
  const auto right = [&state] {
    return std::string(1, static_cast<char>('0' + state.correctSlot));
  };
  const auto wrong = [&state] {
    return std::string(1, static_cast<char>('0' + state.correctSlot % 4 + 1));
  };
  const auto everything = [&state] {
    return DecimalText(state.balances[state.currentPlayer]).str() + Keys("<Enter>");
  };
  return {
      // Three players; the names are typed on the Latin keys of the Hebrew layout:
      // "sbv" types dalet, nun, he; "huxh" yod, vav, samekh, yod; "nhfk" mem, yod, kaf, lamed.
      Prompt(Keys("3sbv<Enter>huxh<Enter>nhfk")),
      Prompt(Keys("<Enter>"), "registration"),
      // Turn 1: the first player stakes 250 on the second subject and answers right.
      Prompt("250"),
      Prompt(Keys("<Enter>"), "bet"),
      Prompt("2", "subject-offer"),
      {StepWait::kTimer, "question", right, kAnswerAfter},
      // Turn 2: the second player loses 300 on a wrong answer.
      Prompt(Keys("300<Enter>")),
      Prompt("1"),
      {StepWait::kTimer, {}, wrong, kQuickAnswer},
      // Turn 3: the third player lets the time run out on a stake of 150.
      Prompt(Keys("150<Enter>")),
      Prompt("3"),
      {StepWait::kTimer, {}, {}, 0},
      // Turn 4: the standings after three turns; the first player stakes everything and loses.
      {StepWait::kPrompt, "scoreboard", everything, 0},
      Prompt("4"),
      {StepWait::kTimer, {}, wrong, kQuickAnswer},
      // Turn 5: the second player, now in slot 1, does the same; the third player wins.
      {StepWait::kPrompt, {}, everything, 0},
      Prompt("1"),
      {StepWait::kTimer, {}, wrong, kQuickAnswer},
      Prompt("k", "play-again"),
  };
}

std::vector<std::string> ExpectedShots() {
  return {"registration", "bet",       "subject-offer", "question",
          "scoreboard",   kWinnerShot, "play-again"};
}

}  // namespace himur::screenshots
