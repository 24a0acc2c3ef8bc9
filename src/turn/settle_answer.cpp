// Settlement of the answer: the balance change, the feedback remark and the pause.
#include "content/content_files.h"
#include "game/game.h"

namespace himur {
namespace {

// The feedback file of an outcome.
const char* RemarkFile(bool right, int16_t chosenAnswer) {
  if (right) return "true.dat";
  return chosenAnswer == 0 ? "time.dat" : "false.dat";
}

}  // namespace

void Game::SettleAnswer() {
  const bool right = state.chosenAnswer == state.correctSlot;
  const int player = state.currentPlayer;
  if (player >= 1 && player <= 4) {
    // Signed 32-bit money, worked out in 64 bits so that no step can overflow.
    int32_t& balance = state.balances[player];
    if (right) {
      balance = static_cast<int32_t>(balance + int64_t{state.questionLevel} * state.bet);
    } else {
      const int64_t after = int64_t{balance} - state.bet;
      balance = after < 0 ? 0 : static_cast<int32_t>(after);
    }
  }

  content.OpenContentFile(RemarkFile(right, state.chosenAnswer));
  const int16_t count = content.ReadNumberLine();
  const HebrewText remark(content.PickRecord(kMessageRecord, count).lines[0].text);
  content.CloseContentFile();
  const auto length = static_cast<int16_t>(remark.size());
  DrawRightAligned(static_cast<int16_t>(300 + 4 * length), 360, remark);

  // Two to three seconds: three waits for the clock's seconds to change.
  for (int wait = 0; wait < 3; ++wait) {
    const uint16_t start = platform.TimeOfDay().second;
    while (platform.TimeOfDay().second == start && !state.abortRequested) {
    }
  }
}

}  // namespace himur
