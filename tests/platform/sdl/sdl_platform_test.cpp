// The real platform on SDL's dummy video driver, with key events queued straight into SDL:
// keys beyond the key buffer wait in order, a full buffer neither hides a close request
// nor keeps the polls from sleeping, and the waits for the clock end at a key or a stop.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/program_stop.h"

namespace himur {
namespace {

constexpr int kMoreKeysThanTheBufferHolds = 5000;

class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform_ = MakeSdlPlatform();
    platform_->InitGraph();
  }

  // A letter key for every number, a..z over and over.
  static SDL_Scancode LetterKey(int i) {
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 26);
  }

  static void QueueKeys(int count) {
    for (int i = 0; i < count; ++i) {
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.state = SDL_PRESSED;
      event.key.keysym.scancode = LetterKey(i);
      ASSERT_EQ(SDL_PushEvent(&event), 1) << "key " << i;
    }
  }

  static void QueueQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  std::unique_ptr<Platform> platform_;
};

TEST_F(SdlPlatformTest, KeysBeyondTheBufferWaitInOrder) {
  QueueKeys(kMoreKeysThanTheBufferHolds);
  for (int i = 0; i < kMoreKeysThanTheBufferHolds; ++i) {
    ASSERT_TRUE(platform_->KeyAvailable()) << i;
    ASSERT_EQ(platform_->ReadKey(), 'a' + i % 26) << i;
  }
}

TEST_F(SdlPlatformTest, CloseRequestBehindAFullBufferEndsTheNextPoll) {
  QueueKeys(kMoreKeysThanTheBufferHolds);
  ASSERT_TRUE(platform_->KeyAvailable());  // the buffer is full now
  QueueQuit();
  try {
    platform_->TimeOfDay();
    FAIL() << "the close request waited behind the keys";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 255);
    EXPECT_EQ(stop.standardOutput, kBreakReport);
  }
}

// A wait for the next hundredth sleeps into it also with the key buffer full, where no key
// event can wake it, so the readings on either side of it differ.
TEST_F(SdlPlatformTest, ClockWaitsSleepWithAFullBuffer) {
  QueueKeys(kMoreKeysThanTheBufferHolds);
  ASSERT_TRUE(platform_->KeyAvailable());
  ClockReading last = platform_->TimeOfDay();
  for (int i = 0; i < 20; ++i) {
    platform_->WaitForClock(last, 1);
    const ClockReading reading = platform_->TimeOfDay();
    EXPECT_FALSE(reading == last) << "reading " << i << " repeats the last";
    last = reading;
  }
}

// The waits for the clock end as soon as the event that matters comes from another thread,
// not a second later when the clock would end them: a key for WaitForKeyOrClock, and a
// stop even behind a full key buffer, where no event can wake the wait.
TEST_F(SdlPlatformTest, WaitsForTheClockEndAtAKeyOrAStop) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kWaitsLength = std::chrono::seconds(1);  // 100 hundredths
  const auto pushLater = [](SDL_Event event) {
    return std::thread([event]() mutable {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      SDL_PushEvent(&event);
    });
  };
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // keys an earlier test left queued
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.scancode = SDL_SCANCODE_Q;
  auto began = Clock::now();
  std::thread presser = pushLater(key);
  platform_->WaitForKeyOrClock(platform_->TimeOfDay(), 100);
  presser.join();
  EXPECT_LT(Clock::now() - began, kWaitsLength);
  ASSERT_TRUE(platform_->KeyAvailable());
  EXPECT_EQ(platform_->ReadKey(), 'q');

  QueueKeys(kMoreKeysThanTheBufferHolds);
  ASSERT_TRUE(platform_->KeyAvailable());  // the buffer is full now
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  began = Clock::now();
  std::thread closer = pushLater(quit);
  EXPECT_THROW(platform_->WaitForClock(platform_->TimeOfDay(), 100), ProgramStop);
  closer.join();
  EXPECT_LT(Clock::now() - began, kWaitsLength);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
}  // namespace himur
