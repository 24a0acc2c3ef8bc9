// The ten-band frame around the screen, the blanked playfield and the boxed scoreboard.
#include "game/game.h"
#include "screen/cp862.h"

namespace himur {

namespace {

// Reads right to left as: "player's name", twelve spaces, "score".
constexpr HebrewText kScoreboardHeader = Cp862("דוקינ            ןקחשה םש");
static_assert(kScoreboardHeader.size() == 25);

constexpr int kFrameBands = 10;
constexpr int kScoreboardRings = 4;

}  // namespace

void Game::DrawFrame() {
  for (int i = 1; i <= kFrameBands; ++i) {
    platform.SetFillStyle(1, static_cast<int16_t>(i + 16));
    platform.Bar(static_cast<int16_t>(i), static_cast<int16_t>(i), static_cast<int16_t>(641 - i),
                 static_cast<int16_t>(481 - i));
  }
  platform.SetFillStyle(1, 0);
  platform.Bar(11, 11, 629, 469);
  DrawScoreboard();
}

void Game::DrawScoreboard() {
  for (int i = 1; i <= kScoreboardRings; ++i) {
    platform.SetFillStyle(1, static_cast<int16_t>(2 * i + 20));
    platform.Bar(static_cast<int16_t>(20 + i), static_cast<int16_t>(200 + i),
                 static_cast<int16_t>(250 - i), static_cast<int16_t>(320 - i));
  }
  platform.SetFillStyle(1, 0);
  platform.Bar(25, 205, 245, 315);
  DrawRightAligned(230, 220, kScoreboardHeader);

  for (int i = 1; i <= state.playerCount; ++i) {
    const auto y = static_cast<int16_t>(220 + 20 * i);
    HebrewText row = state.playerNames[i];
    row.Append(" .").Append(DecimalText(i));
    DrawRightAligned(230, y, row);
    DrawRightAligned(80, y, DecimalText(state.balances[i]));
  }
}

}  // namespace himur
