// Bet entry: the stake typed digit by digit, limited to the balance.
#include "game/game.h"

namespace himur {

void Game::TakeBet() {}

}  // namespace himur
