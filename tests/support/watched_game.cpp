// The program's game loop, step by step, with the test's look after every turn.
#include "watched_game.h"

namespace himur::testing {

void PlayWatchingTurns(Game& game, const std::function<void()>& afterTurn) {
  for (;;) {
    const bool goesOn = game.PlayTurn();
    afterTurn();
    if (!goesOn || game.state.abortRequested) break;
  }
  game.EndGame();
}

void RunWatchingTurns(Game& game, const std::function<void()>& afterTurn) {
  do {
    game.StartNewGame();
    game.RegisterPlayers();
    PlayWatchingTurns(game, afterTurn);
  } while (game.AnotherGameRequested());
}

}  // namespace himur::testing
