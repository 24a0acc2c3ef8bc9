// The screens of a pack as the game draws them, by the game's own drawing of a turn: every
// subject offer, every question screen with its right answer and three wrong answers drawn
// by the game's rule, and every remark.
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
  std::string name;             // of its PNG file, without ".png": a-z, 0-9, "-" and "_"
  Message heading;              // "question 3 of subject1.dat, level 2"
  std::vector<PackText> texts;  // what it shows, with where each came from
};

using TakeScreen = std::function<void(const PreviewScreen&, const Framebuffer&)>;

// The most screens a preview draws: a pack with more (up to 32767 questions a file, and
// remarks and offers besides, some hundred thousand) is sampled evenly, every Nth screen, so
// that the preview stays a few hundred megabytes of pictures and a page a browser shows.
inline constexpr size_t kMostPreviewScreens = 5000;

struct PreviewSample {
  size_t screens;  // of the whole pack
  size_t every;    // 1: every screen was drawn; N: every Nth, from the first
};

// Draws `pack` screen by screen, at most `most` of them, with the texts read from
// `datFolder` (the same pack as .dat files) as the game reads them. The pack must meet the
// game's limits; otherwise the game's own stop (a ProgramStop) is thrown.
PreviewSample RenderPreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                            const TakeScreen& take, size_t most = kMostPreviewScreens);

}  // namespace himur::content
