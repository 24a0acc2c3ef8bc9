// The ten-band frame around the screen, the blanked playfield and the boxed scoreboard of
// the players' names and balances.
#pragma once

#include <cstdint>
#include <span>

#include "platform/platform.h"
#include "text/hebrew_text.h"

namespace himur {

struct ScoreboardRow {
  HebrewText name;
  int32_t balance = 0;
};

void DrawFrame(Platform& platform, std::span<const ScoreboardRow> players);
void DrawScoreboard(Platform& platform, std::span<const ScoreboardRow> players);

}  // namespace himur
