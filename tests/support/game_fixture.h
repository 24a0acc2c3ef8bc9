// A fresh game on the platform test double, with its own temporary content folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "fake_platform.h"
#include "game/game.h"

namespace himur::testing {

class GameTest : public ::testing::Test {
 protected:
  GameTest();
  ~GameTest() override;

  // Writes a content file (raw bytes) into the game's content folder.
  void WriteContentFile(const std::string& name, std::string_view bytes);

  std::filesystem::path folder;
  FakePlatform platform;
  std::unique_ptr<Game> game;
};

}  // namespace himur::testing
