// The subject offer, the choice and the question with its four answers.
#include "game/game.h"

namespace himur {

void Game::ChooseSubjectAndQuestion() {}

}  // namespace himur
