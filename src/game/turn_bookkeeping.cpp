// End-of-turn bookkeeping: the target of a million, removal of bankrupt players, the winner.
#include "game/game.h"

namespace himur {

bool Game::ReachedTarget() { return false; }
void Game::RemoveBankruptPlayer() {}
void Game::AnnounceWinner() {}

}  // namespace himur
