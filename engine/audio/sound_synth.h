#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::audio {

inline constexpr int kSampleRate = 48000;

// A short description of a generated sound: a wave or noise with a pitch sweep, an ADSR
// envelope and one-pole filters.
struct SoundDesc {
  enum class Wave { Sine, Square, Saw, Triangle, Noise };
  Wave wave = Wave::Sine;
  float frequency = 440.0f;   // Hz at the start
  float frequencyEnd = 0.0f;  // Hz at the end; 0 keeps the start frequency
  float duration = 0.2f;      // s
  float attack = 0.005f;      // s
  float decay = 0.0f;         // s
  float sustain = 1.0f;       // level after the decay
  float release = 0.05f;      // s, at the end of the duration
  float volume = 1.0f;
  float lowpass = 0.0f;   // Hz; 0 is no filter
  float highpass = 0.0f;  // Hz; 0 is no filter
  unsigned seed = 1;      // of the noise
};

// Reads a description; throws std::runtime_error naming the bad key (relative to `j`).
SoundDesc ReadSoundDesc(const nlohmann::json& j);

// The sound's mono samples at kSampleRate. A looping sound has no envelope at its ends and a
// whole number of wave cycles, so it loops without a click.
std::vector<float> GenerateSound(const SoundDesc& desc, bool looping);

}  // namespace engine::audio
