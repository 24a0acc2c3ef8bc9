// The answer timer: the shrinking striped bar and the answer key read meanwhile.
#include "game/game.h"

namespace himur {

void Game::RunAnswerTimer() {}

}  // namespace himur
