// Settlement of the answer: the balance change, the feedback remark and the pause.
#include "game/game.h"

namespace himur {

void Game::SettleAnswer() {}

}  // namespace himur
