// The game test fixture: a fake platform, a temporary content folder and a game over both;
// the answer rows as a line.
#include "game_fixture.h"

namespace himur::testing {

GameTest::GameTest() : game(std::make_unique<Game>(platform, folder)) {}

GameTest::~GameTest() = default;

void GameTest::WriteContentFile(const std::string& name, std::string_view bytes) {
  temporary.Write(name, bytes);
}

std::string AnswerRows(const Slots<HebrewText>& answers) {
  std::string rows;
  for (int j = 1; j <= 4; ++j) {
    if (j > 1) rows += '|';
    rows += answers[j].str();
  }
  return rows;
}

}  // namespace himur::testing
