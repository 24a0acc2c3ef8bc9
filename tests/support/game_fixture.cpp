// The game test fixture: a fake platform, a temporary content folder and a game over both.
#include "game_fixture.h"

#include <fstream>
#include <random>

namespace himur::testing {

GameTest::GameTest() {
  std::random_device device;
  folder = std::filesystem::temp_directory_path() /
           ("himur-test-" + std::to_string(device()) + "-" + std::to_string(device()));
  std::filesystem::create_directories(folder);
  game = std::make_unique<Game>(platform, folder);
}

GameTest::~GameTest() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void GameTest::WriteContentFile(const std::string& name, std::string_view bytes) {
  const auto path = folder / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace himur::testing
