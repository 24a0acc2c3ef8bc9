// The ten-band frame around the screen, the blanked playfield and the boxed scoreboard.
#include "game/game.h"

namespace himur {

void Game::DrawFrame() {}
void Game::DrawScoreboard() {}

}  // namespace himur
