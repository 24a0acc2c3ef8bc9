// The scripted platform driven by a script of steps, each queueing the keys of one wait, with
// the screen saved before a step's first key reaches the game or when the winner's tones end.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/scripted/scripted_platform.h"

namespace himur {

// Where a step is expected: at a prompt that reads a key, or in the answer timer that polls.
enum class StepWait { kPrompt, kTimer };

struct ScriptStep {
  StepWait wait = StepWait::kPrompt;
  std::string shot;  // the picture saved before the step's first key; may be empty
  std::function<std::string()>
      keys;           // computed when the step runs; empty keys at a timer: no answer
  int64_t delay = 0;  // fake hundredths until the keys become available
};

// The game waited where the script did not expect it: the script and the game disagree.
struct ShotScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ShotScriptPlatform : public ScriptedPlatform {
 public:
  using SaveShot = std::function<void(const std::string& name, const Framebuffer& screen)>;

  void SetScript(std::vector<ScriptStep> steps, std::string winnerShot, SaveShot save);
  size_t StepsLeft() const { return steps_.size() - next_; }

  bool KeyAvailable() override;
  uint8_t ReadKey() override;
  void StopTone() override;

 private:
  void RunNextStep();

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::string pendingShot_;
  std::string winnerShot_;
  SaveShot save_;
};

}  // namespace himur
