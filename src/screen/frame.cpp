// The ten-band frame around the screen, the blanked playfield and the boxed scoreboard.
#include "screen/frame.h"

#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "screen/screen_layout.h"
#include "text/cp862.h"

namespace himur {

namespace {

// Reads right to left as: "player's name", twelve spaces, "score".
constexpr HebrewText kScoreboardHeaderText = Cp862("דוקינ            ןקחשה םש");
static_assert(kScoreboardHeaderText.size() == 25);

}  // namespace

void DrawFrame(Platform& platform, std::span<const ScoreboardRow> players) {
  for (int i = 1; i <= kFrameBands; ++i) {
    platform.SetFillStyle(kSolidFill, static_cast<int16_t>(i + 16));
    FillBox(platform, FrameBand(i));
  }
  BlankBox(platform, kFrameInside);
  DrawScoreboard(platform, players);
}

void DrawScoreboard(Platform& platform, std::span<const ScoreboardRow> players) {
  for (int i = 1; i <= kScoreboardRings; ++i) {
    platform.SetFillStyle(kSolidFill, static_cast<int16_t>(2 * i + 20));
    FillBox(platform, ScoreboardRing(i));
  }
  BlankBox(platform, kScoreboardInside);
  DrawRightAligned(platform, kScoreboardHeader, kScoreboardHeaderText);

  int i = 0;
  for (const ScoreboardRow& player : players) {
    ++i;
    HebrewText row = player.name;
    row.Append(" .").Append(DecimalText(i));
    DrawRightAligned(platform, ScoreboardName(i), row);
    DrawRightAligned(platform, ScoreboardMoney(i), DecimalText(player.balance));
  }
}

}  // namespace himur
