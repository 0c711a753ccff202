/*
 * Runs the mixer without a device: an update renders as many frames as the elapsed time is worth,
 * and ids that end during mixing wait until TakeEnded moves them out.
 */
#include "engine/audio/audio_output.h"

#include <cmath>

#include "engine/audio/sound_synth.h"

namespace engine::audio {

SilentSink::SilentSink(const SoundProject* project)
    : mixer_(project, [this](PlayingId playing) { ended_.push_back(playing); }) {}

void SilentSink::Update(float unscaledDelta) {
  owed_ += static_cast<double>(unscaledDelta) * kSampleRate;
  const double whole = std::floor(owed_);
  // The fraction is carried over: 800.4 frames owed mix 800 and leave 0.4, so rounding loses no
  // time.
  owed_ -= whole;
  MixFrames(static_cast<int>(whole));
}

void SilentSink::MixFrames(int frames) {
  last_.resize(2 * static_cast<std::size_t>(frames));
  if (frames > 0) mixer_.Mix(last_.data(), frames);
}

void SilentSink::TakeEnded(std::vector<PlayingId>& out) {
  out.insert(out.end(), ended_.begin(), ended_.end());
  ended_.clear();
}

}  // namespace engine::audio
