#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine::audio {

// Where the mixer runs and its samples go. The game thread submits commands and, once per
// frame, collects the voices that ended.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual std::string Name() const = 0;
  virtual void Submit(const MixerCommand& command) = 0;
  // Once per frame on the game thread, with the frame's real seconds.
  virtual void Update(float unscaledDelta) = 0;
  // Appends the playing ids of voices that ended since the last call.
  virtual void TakeEnded(std::vector<PlayingId>& out) = 0;
  virtual int PeakVoices() const = 0;
};

// Runs the mixer on the game thread at the frame's pace and throws the samples away (the last
// frame's are kept to look at). For headless runs and tests.
class SilentSink final : public AudioOutput {
 public:
  explicit SilentSink(const SoundProject* project);

  std::string Name() const override { return "silent"; }
  void Submit(const MixerCommand& command) override { mixer_.Apply(command); }
  void Update(float unscaledDelta) override;
  void TakeEnded(std::vector<PlayingId>& out) override;
  int PeakVoices() const override { return mixer_.PeakVoices(); }

  // Mixes exactly `frames` frames now (tests and benchmarks).
  void MixFrames(int frames);
  // The interleaved stereo samples of the last Update or MixFrames.
  const std::vector<float>& LastMix() const { return last_; }
  const Mixer& GetMixer() const { return mixer_; }

 private:
  Mixer mixer_;
  std::vector<PlayingId> ended_;
  std::vector<float> last_;
  double owed_ = 0.0;  // frames due but not yet mixed
};

// Opens the default SDL audio device (float stereo at kSampleRate) whose callback drains the
// commands and mixes. Throws std::runtime_error when no device opens.
std::unique_ptr<AudioOutput> OpenSdlOutput(const SoundProject* project);

}  // namespace engine::audio
