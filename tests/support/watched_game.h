// Games played as the program plays them, with a look at the state after every turn: the
// test's `afterTurn` runs after each turn's move to the next player and may end the game.
#pragma once

#include <functional>

#include "game/game.h"

namespace himur::testing {

// PlayGame, with `afterTurn` after every turn.
void PlayWatchingTurns(Game& game, const std::function<void()>& afterTurn);
// Run, with `afterTurn` after every turn of every game.
void RunWatchingTurns(Game& game, const std::function<void()>& afterTurn);

}  // namespace himur::testing
