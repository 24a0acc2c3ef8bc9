// Settlement of the answer: the balance change, the feedback remark and the pause.
#include "content/content_files.h"
#include "game/game.h"
#include "turn/turn_screens.h"

namespace himur {
namespace {

// The feedback file of an outcome.
const char* RemarkFile(bool right, int16_t chosenAnswer) {
  if (right) return kRightRemarksName;
  return chosenAnswer == 0 ? kTimeRemarksName : kWrongRemarksName;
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

  const MessageFile remarks = content_.OpenMessageFile(RemarkFile(right, state.chosenAnswer));
  const int r = content_.PickRecordNumber(remarks);
  const HebrewText remark(remarks.Text(remarks.Messages()[static_cast<size_t>(r - 1)]));
  DrawRemark(platform_, remark);

  // Two to three seconds: three waits for the clock's seconds to change.
  for (int wait = 0; wait < 3; ++wait) {
    const ClockReading start = platform_.TimeOfDay();
    while (platform_.TimeOfDay().second == start.second && !state.abortRequested) {
      platform_.WaitForClock(start, HundredthsToNextSecond(start));
    }
  }
}

}  // namespace himur
