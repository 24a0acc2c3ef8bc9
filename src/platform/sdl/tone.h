// The one-voice tone generator: a square wave on the default audio device, or silence when
// there is no device.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>

namespace himur {

class SquareTone {
 public:
  SquareTone();
  ~SquareTone();
  SquareTone(const SquareTone&) = delete;
  SquareTone& operator=(const SquareTone&) = delete;

  // 0 Hz is silence. The audio thread picks up the new frequency with its next buffer.
  void Play(uint16_t hz);

 private:
  void Open();
  static void Fill(void* self, Uint8* stream, int length);
  void FillSamples(int16_t* samples, int count);

  std::atomic<uint16_t> hz_{0};
  SDL_AudioDeviceID device_ = 0;
  bool opened_ = false;  // opening was tried
  int sampleRate_ = 44100;
  double phase_ = 0;  // position within one period, 0..1
};

}  // namespace himur
