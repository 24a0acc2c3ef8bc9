// The ten-band frame around the screen, the blanked playfield and the boxed scoreboard.
#include "screen/frame.h"

#include "screen/draw_text.h"
#include "text/cp862.h"

namespace himur {

namespace {

// Reads right to left as: "player's name", twelve spaces, "score".
constexpr HebrewText kScoreboardHeader = Cp862("דוקינ            ןקחשה םש");
static_assert(kScoreboardHeader.size() == 25);

constexpr int kFrameBands = 10;
constexpr int kScoreboardRings = 4;

}  // namespace

void DrawFrame(Platform& platform, std::span<const ScoreboardRow> players) {
  for (int i = 1; i <= kFrameBands; ++i) {
    platform.SetFillStyle(1, static_cast<int16_t>(i + 16));
    platform.Bar(static_cast<int16_t>(i), static_cast<int16_t>(i), static_cast<int16_t>(641 - i),
                 static_cast<int16_t>(481 - i));
  }
  platform.SetFillStyle(1, 0);
  platform.Bar(11, 11, 629, 469);
  DrawScoreboard(platform, players);
}

void DrawScoreboard(Platform& platform, std::span<const ScoreboardRow> players) {
  for (int i = 1; i <= kScoreboardRings; ++i) {
    platform.SetFillStyle(1, static_cast<int16_t>(2 * i + 20));
    platform.Bar(static_cast<int16_t>(20 + i), static_cast<int16_t>(200 + i),
                 static_cast<int16_t>(250 - i), static_cast<int16_t>(320 - i));
  }
  platform.SetFillStyle(1, 0);
  platform.Bar(25, 205, 245, 315);
  DrawRightAligned(platform, 230, 220, kScoreboardHeader);

  int i = 0;
  for (const ScoreboardRow& player : players) {
    ++i;
    const auto y = static_cast<int16_t>(220 + 20 * i);
    HebrewText row = player.name;
    row.Append(" .").Append(DecimalText(i));
    DrawRightAligned(platform, 230, y, row);
    DrawRightAligned(platform, 80, y, DecimalText(player.balance));
  }
}

}  // namespace himur
