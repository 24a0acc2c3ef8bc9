// Steps run on demand, pictures taken at the moments asked for.
#include "platform/scripted/shot_script_platform.h"

#include <utility>

namespace himur {

// Steps are used up in order as the game asks for input: a poll runs a timer step and a blocking
// read runs a prompt step, each only once the keys queued earlier are gone. A step's picture waits
// in pendingShot_ until its first key is read.
void ShotScriptPlatform::SetScript(std::vector<ScriptStep> steps, std::string winnerShot,
                                   SaveShot save) {
  steps_ = std::move(steps);
  next_ = 0;
  winnerShot_ = std::move(winnerShot);
  save_ = std::move(save);
}

void ShotScriptPlatform::RunNextStep() {
  const ScriptStep& step = steps_[next_++];
  const std::string keys = step.keys ? step.keys() : std::string();
  if (keys.empty() && step.wait == StepWait::kPrompt) {
    // next_ has already moved on, so the first step, index 0, is reported as step 1.
    throw ShotScriptError("step " + std::to_string(next_) + " gives a prompt no keys");
  }
  for (const char key : keys) PushKeyAt(Now() + step.delay, static_cast<uint8_t>(key));
  pendingShot_ = step.shot;
  // Without keys there is no first read to trigger the picture, so an unanswered timer step saves
  // it now.
  if (keys.empty() && !pendingShot_.empty()) {
    save_(pendingShot_, Screen());
    pendingShot_.clear();
  }
}

bool ShotScriptPlatform::KeyAvailable() {
  if (KeysLeft() == 0 && next_ < steps_.size() && steps_[next_].wait == StepWait::kTimer) {
    RunNextStep();
  }
  return ScriptedPlatform::KeyAvailable();
}

uint8_t ShotScriptPlatform::ReadKey() {
  if (KeysLeft() == 0) {
    if (next_ >= steps_.size()) {
      throw ShotScriptError("the game waited for a key after the last step of the script");
    }
    if (steps_[next_].wait != StepWait::kPrompt) {
      throw ShotScriptError("the game waited at a prompt where step " + std::to_string(next_ + 1) +
                            " expects the answer timer");
    }
    RunNextStep();
  }
  if (!pendingShot_.empty()) {
    save_(pendingShot_, Screen());
    pendingShot_.clear();
  }
  return ScriptedPlatform::ReadKey();
}

void ShotScriptPlatform::StopTone() {
  // Checked before the base call stops the tone; a last entry of 0 hz counts as silence and saves
  // nothing.
  const bool toneSounding = !Tones().empty() && Tones().back().hz != 0;
  if (toneSounding && !winnerShot_.empty()) save_(winnerShot_, Screen());
  ScriptedPlatform::StopTone();
}

}  // namespace himur
