// The screens of a pack as the game draws them, rendered by the game's own steps on a
// preview platform: every subject offer, every question screen with its right answer and
// three wrong answers drawn as the game draws them, and every remark.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "messages/message.h"
#include "platform/framebuffer.h"
#include "rules/content_pack.h"

namespace himur::content {

struct PreviewScreen {
  std::string name;             // of its PNG file, without ".png"
  Message heading;              // "question 3 of subject1.dat, level 2"
  std::vector<PackText> texts;  // what it shows, with where each came from
};

using TakeScreen = std::function<void(const PreviewScreen&, const Framebuffer&)>;

// Plays `pack` from `datFolder` (the same pack as .dat files) screen by screen. The pack
// must meet the game's limits; otherwise the game's own stop (a ProgramStop) is thrown.
void RenderPreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                   const TakeScreen& take);

}  // namespace himur::content
