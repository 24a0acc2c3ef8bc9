// A platform for drawing many questions of a pack through the game's own selection: it
// chooses the subjects in turn, draws from a seeded generator and keeps the title shown.
#pragma once

#include <map>
#include <random>
#include <string>
#include <string_view>

#include "platform/silent_platform.h"
#include "screen/screen_layout.h"

namespace himur::content::testing {

class SubjectTurnPlatform : public SilentPlatform {
 public:
  explicit SubjectTurnPlatform(unsigned seed) : random_(seed) {}
  uint8_t ReadKey() override { return static_cast<uint8_t>('1' + (choice_++ % 4)); }
  uint16_t RandomBelow(uint16_t n) override {
    return n == 0 ? 0 : static_cast<uint16_t>(random_() % n);
  }
  void OutTextXY(int16_t x, int16_t y, std::string_view text) override {
    if (y == kTitleTop) title_[x] += std::string(text);
  }
  // The title drawn since the last call, left to right.
  std::string TakeTitle() {
    std::string title;
    for (const auto& [x, bytes] : title_) title += bytes;
    title_.clear();
    return title;
  }

 private:
  std::mt19937 random_;
  unsigned choice_ = 0;
  std::map<int16_t, std::string> title_;
};

}  // namespace himur::content::testing
