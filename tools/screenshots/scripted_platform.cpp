// The scripted test double: steps run on demand, pictures taken at the moments asked for.
#include "scripted_platform.h"

#include <utility>

namespace himur::screenshots {

void ScriptedPlatform::SetScript(std::vector<ScriptStep> steps, std::string winnerShot,
                                 SaveShot save) {
  steps_ = std::move(steps);
  next_ = 0;
  winnerShot_ = std::move(winnerShot);
  save_ = std::move(save);
}

// The caller makes sure that a step is left. `next_` moves on first, so the error below counts
// steps from 1.
void ScriptedPlatform::RunNextStep() {
  const ScriptStep& step = steps_[next_++];
  // The keys are worked out only now, so they can depend on the state the game has reached.
  const std::string keys = step.keys ? step.keys() : std::string();
  if (keys.empty() && step.wait == Wait::kPrompt) {
    throw ScriptError("step " + std::to_string(next_) + " gives a prompt no keys");
  }
  for (const char key : keys) PushKeyAt(Now() + step.delay, static_cast<uint8_t>(key));
  pendingShot_ = step.shot;
  // With keys, the picture waits for ReadKey to take the first of them. Without keys that read may
  // never come, so it is taken at once.
  if (keys.empty() && !pendingShot_.empty()) {
    save_(pendingShot_, Screen());
    pendingShot_.clear();
  }
}

// Polling for a key is what starts a timer step, once earlier keys are used up. A prompt step is
// left for ReadKey.
bool ScriptedPlatform::KeyAvailable() {
  if (KeysLeft() == 0 && next_ < steps_.size() && steps_[next_].wait == Wait::kTimer) {
    RunNextStep();
  }
  return FakePlatform::KeyAvailable();
}

uint8_t ScriptedPlatform::ReadKey() {
  if (KeysLeft() == 0) {
    if (next_ >= steps_.size()) {
      throw ScriptError("the game waited for a key after the last step of the script");
    }
    if (steps_[next_].wait != Wait::kPrompt) {
      throw ScriptError("the game waited at a prompt where step " + std::to_string(next_ + 1) +
                        " expects the answer timer");
    }
    RunNextStep();
  }
  // Saved before the key is handed over, so the picture shows the screen the key answers. Clearing
  // the name limits it to the step's first key.
  if (!pendingShot_.empty()) {
    save_(pendingShot_, Screen());
    pendingShot_.clear();
  }
  return FakePlatform::ReadKey();
}

void ScriptedPlatform::StopTone() {
  // A stop with no tone sounding takes no picture. The test comes before the base class call,
  // while the last tone is still the sounding one.
  const bool toneSounding = !Tones().empty() && Tones().back().hz != 0;
  if (toneSounding && !winnerShot_.empty()) save_(winnerShot_, Screen());
  FakePlatform::StopTone();
}

}  // namespace himur::screenshots
