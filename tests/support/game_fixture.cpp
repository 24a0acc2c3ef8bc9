// The game test fixture: a fake platform, a temporary content folder and a game over both.
#include "game_fixture.h"

namespace himur::testing {

GameTest::GameTest() : game(std::make_unique<Game>(platform, folder)) {}

GameTest::~GameTest() = default;

void GameTest::WriteContentFile(const std::string& name, std::string_view bytes) {
  temporary.Write(name, bytes);
}

}  // namespace himur::testing
