// Bet entry: the stake typed digit by digit, limited to the balance.
#include "game/game.h"
#include "platform/key_codes.h"
#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "text/cp862.h"

namespace himur {

namespace {

// Reads right to left as the closing parenthesis of the balance remark and "shekels".
constexpr HebrewText kBetPromptCurrency = Cp862("(ח\"ש ");
// Reads right to left as: ", your turn. How much do you want to bet? (You have".
constexpr HebrewText kBetPromptQuestion = Cp862(" ךל שי) ?רמהל הצור התא המכ לע .ךרות ,");
static_assert(kBetPromptCurrency.size() == 5 && kBetPromptQuestion.size() == 37);

int16_t DigitCount(int32_t value) {
  return static_cast<int16_t>(DecimalText(value).size());
}

}  // namespace

void Game::TakeBet() {
  if (state.abortRequested) return;
  DrawQuizBanner();
  state.bet = 0;
  const int32_t balance = state.balances[state.currentPlayer];

  HebrewText prompt = kBetPromptCurrency;
  prompt.Append(DecimalText(balance))
      .Append(kBetPromptQuestion)
      .Append(state.playerNames[state.currentPlayer]);
  DrawRightAligned(platform_, kBetPrompt, prompt);

  uint8_t key = 0;
  do {
    key = platform_.ReadKey();
    if (key >= '0' && key <= '9') {
      const int32_t digit = key - '0';
      const int64_t stake = int64_t{state.bet} * 10 + digit;
      const bool leadingZero = state.bet == 0 && digit == 0;
      if (!leadingZero && stake <= balance) {
        state.bet = static_cast<int32_t>(stake);
        const char echo = static_cast<char>(key);
        platform_.OutTextXY(BetDigitLeft(DigitCount(state.bet)), kBetDigitsTop,
                            std::string_view(&echo, 1));
      }
    } else if (key == kBackspace) {
      state.bet /= 10;
      BlankBox(platform_, BetDigitErasure(DigitCount(state.bet)));
      if (state.bet == 0) FillBox(platform_, kFirstBetDigitErasure);
    } else if (key == kEsc) {
      state.abortRequested = true;
    }
  } while (!(key == kEnter && state.bet > 0) && key != kEsc);

  BlankBox(platform_, kBetBand);
}

}  // namespace himur
