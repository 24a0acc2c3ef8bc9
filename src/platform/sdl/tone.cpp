// Square wave synthesis in the audio callback: a phase accumulator keeps the frequency exact
// on average even where a period is not a whole number of samples.
#include "platform/sdl/tone.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace himur {

namespace {

constexpr int16_t kAmplitude = 6000;
constexpr int kBufferSamples = 512;  // about 12 ms: a new tone is heard at once

// The ALSA library prints its own lines on standard error when there is no sound device;
// the program's standard error carries only its own words, and no sound is no error.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SquareTone::SquareTone() = default;

// The device is opened at the first tone and then kept: until a tone is wanted, no audio
// thread wakes the machine.
void SquareTone::Play(uint16_t hz) {
  if (hz != 0 && !opened_) Open();
  hz_.store(hz);
}

void SquareTone::Open() {
  opened_ = true;
  snd_lib_error_set_handler(&IgnoreAlsaError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate_;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SquareTone::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SquareTone::~SquareTone() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
}

void SquareTone::Fill(void* self, Uint8* stream, int length) {
  static_cast<SquareTone*>(self)->FillSamples(reinterpret_cast<int16_t*>(stream),
                                              length / static_cast<int>(sizeof(int16_t)));
}

void SquareTone::FillSamples(int16_t* samples, int count) {
  const uint16_t hz = hz_.load();
  if (hz == 0) {
    for (int i = 0; i < count; ++i) samples[i] = 0;
    phase_ = 0;
    return;
  }
  const double step = static_cast<double>(hz) / sampleRate_;
  for (int i = 0; i < count; ++i) {
    samples[i] = phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    phase_ += step;
    if (phase_ >= 1) phase_ -= static_cast<int>(phase_);
  }
}

}  // namespace himur
