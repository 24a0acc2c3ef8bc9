// The drawing operations shared by the platforms: each refused before graphics are open,
// and each reporting the visible area it changed, which the real window shows.
#include "platform/framebuffer_platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/key_codes.h"
#include "platform/program_stop.h"

namespace himur {
namespace {

// Records the areas reported; the devices other than drawing stay silent.
class AreaRecorder : public FramebufferPlatform {
 public:
  void InitGraph() override { OpenGraphics(open); }
  bool KeyAvailable() override { return false; }
  uint8_t ReadKey() override { return kEsc; }
  void StartTone(uint16_t) override {}
  void StopTone() override {}
  ClockReading TimeOfDay() override { return {}; }
  uint16_t RandomBelow(uint16_t) override { return 0; }
  void SeedRandomFromClock() override {}

  bool open = true;
  std::vector<ScreenRect> areas;

 protected:
  void Drawn(const ScreenRect& area) override { areas.push_back(area); }
};

bool Same(const ScreenRect& a, const ScreenRect& b) {
  if (a.Empty() || b.Empty()) return a.Empty() == b.Empty();
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct DrawCase {
  const char* name;
  std::function<void(Platform&)> draw;
  ScreenRect area;
};

const DrawCase kDraws[] = {
    {"colour", [](Platform& p) { p.SetColor(7); }, {}},
    {"fill", [](Platform& p) { p.SetFillStyle(1, 0); }, {}},
    {"bar", [](Platform& p) { p.Bar(10, 20, 30, 40); }, {10, 20, 30, 40}},
    {"bar past the corner", [](Platform& p) { p.Bar(600, 470, 700, 500); }, {600, 470, 639, 479}},
    {"bar off screen", [](Platform& p) { p.Bar(-20, 5, -1, 9); }, {}},
    {"line drawn backwards", [](Platform& p) { p.Line(50, 9, 5, 9); }, {5, 9, 50, 9}},
    {"text", [](Platform& p) { p.OutTextXY(100, 200, "abc"); }, {100, 200, 123, 207}},
    {"text past the edge", [](Platform& p) { p.OutTextXY(636, 0, "ab"); }, {636, 0, 639, 7}},
    {"no text", [](Platform& p) { p.OutTextXY(100, 200, ""); }, {}},
};

TEST(FramebufferPlatform, ReportsTheVisibleAreaOfEveryDrawing) {
  for (const DrawCase& c : kDraws) {
    AreaRecorder platform;
    platform.InitGraph();
    c.draw(platform);
    ASSERT_EQ(platform.areas.size(), 1u) << c.name;
    EXPECT_TRUE(Same(platform.areas[0], c.area)) << c.name;
  }
}

TEST(FramebufferPlatform, RefusesEveryDrawingBeforeGraphicsOpen) {
  for (const DrawCase& c : kDraws) {
    AreaRecorder platform;
    platform.open = false;
    platform.InitGraph();
    try {
      c.draw(platform);
      ADD_FAILURE() << c.name << " drew without graphics";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.status, 1) << c.name;
      EXPECT_EQ(stop.standardOutput, kGraphicsNotInitialized) << c.name;
    }
    EXPECT_TRUE(platform.areas.empty()) << c.name;
  }
}

TEST(FramebufferPlatform, DrawsIntoItsScreen) {
  AreaRecorder platform;
  platform.InitGraph();
  platform.SetFillStyle(1, 17);
  platform.Bar(0, 0, 3, 3);
  EXPECT_EQ(platform.Screen().At(3, 3), 1);
  EXPECT_EQ(platform.Screen().At(4, 4), 0);
  platform.InitGraph();
  EXPECT_EQ(platform.Screen().At(3, 3), 0) << "InitGraph clears the screen";
}

}  // namespace
}  // namespace himur
