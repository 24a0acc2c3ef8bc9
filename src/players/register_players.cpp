// Player registration: the player count and the Hebrew names typed through the Latin key map.
#include "game/game.h"

namespace himur {

void Game::RegisterPlayers() {}

}  // namespace himur
