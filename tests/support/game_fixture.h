// A fresh game on the platform test double, with its own temporary content folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content_lines.h"
#include "game/game.h"
#include "platform/scripted/scripted_platform.h"
#include "temporary_folder.h"

namespace himur::testing {

class GameTest : public ::testing::Test {
 protected:
  GameTest();
  ~GameTest() override;

  // Writes a content file (raw bytes) into the game's content folder.
  void WriteContentFile(const std::string& name, std::string_view bytes);

  TemporaryFolder temporary;
  std::filesystem::path folder = temporary.path();
  ScriptedPlatform platform;
  std::unique_ptr<Game> game;
};

// The four answer rows as "a|b|c|d", top to bottom.
std::string AnswerRows(const Slots<HebrewText>& answers);

}  // namespace himur::testing
