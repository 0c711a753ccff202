/*
 * Reads a sound description from JSON and renders it to mono float samples. ReadSoundDesc starts
 * from the SoundDesc defaults, overwrites the keys that are present and checks their ranges.
 * GenerateSound then combines oscillator, envelope and volume sample by sample and filters the
 * finished buffer. It does not repeat the range checks, so a description built by hand has to keep
 * the same limits. Phase and noise state are local to a call, so equal descriptions give equal
 * samples.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine::audio {

namespace {

SoundDesc::Wave ReadWave(const nlohmann::json& j) {
  static const std::pair<const char*, SoundDesc::Wave> waves[] = {
      {"sine", SoundDesc::Wave::Sine},
      {"square", SoundDesc::Wave::Square},
      {"saw", SoundDesc::Wave::Saw},
      {"triangle", SoundDesc::Wave::Triangle},
      {"noise", SoundDesc::Wave::Noise}};
  if (j.is_string()) {
    for (const auto& [name, wave] : waves) {
      if (j.get<std::string>() == name) return wave;
    }
  }
  throw std::runtime_error("wave: expected sine, square, saw, triangle or noise, got " + j.dump());
}

float ReadNumber(const nlohmann::json& j, const std::string& key, float min, float max) {
  if (!j.is_number()) throw std::runtime_error(key + ": expected a number, got " + j.dump());
  const float v = j.get<float>();
  // The finite test is needed because NaN compares false with both limits and would pass as in
  // range.
  if (!std::isfinite(v) || v < min || v > max) {
    throw std::runtime_error(key + ": " + j.dump() + " is outside " + std::to_string(min) + ".." +
                             std::to_string(max));
  }
  return v;
}

// The phase counts cycles, not radians, and only its fraction matters. The noise state is advanced
// only by the Noise wave, which ignores the phase and so the frequency.
float Oscillator(SoundDesc::Wave wave, double phase, unsigned& noise) {
  const double t = phase - std::floor(phase);
  switch (wave) {
    case SoundDesc::Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
    case SoundDesc::Wave::Square:
      return t < 0.5 ? 1.0f : -1.0f;
    case SoundDesc::Wave::Saw:
      return static_cast<float>(2.0 * t - 1.0);
    case SoundDesc::Wave::Triangle:
      // Rises from -1 at t = 0 to 1 at t = 0.5 and falls back to -1; t = 0.25 and t = 0.75 both
      // give 0.
      return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
    case SoundDesc::Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The shift leaves 24 bits, 0 to 16777215; dividing by 2^23 and subtracting 1 maps them to
      // -1 up to just below 1.
      return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
  }
  return 0.0f;
}

float Envelope(const SoundDesc& d, double time, double length) {
  if (time < d.attack) return static_cast<float>(time / d.attack);
  double level = d.sustain;
  if (time < d.attack + d.decay) {
    level = 1.0 + (d.sustain - 1.0) * (time - d.attack) / d.decay;
  }
  const double left = length - time;
  if (left < d.release) level *= left / d.release;
  return static_cast<float>(level);
}

// One-pole low-pass and high-pass filters, in place.
void Filter(std::vector<float>& s, float lowpass, float highpass) {
  // The share of the remaining distance to the input that the filter covers in one sample: near 0
  // for low cutoffs, closer to 1 for high ones.
  const auto coefficient = [](float hz) {
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kSampleRate);
  };
  if (lowpass > 0.0f) {
    const float a = coefficient(lowpass);
    float y = 0.0f;
    for (float& x : s) x = y += a * (x - y);
  }
  if (highpass > 0.0f) {
    const float a = coefficient(highpass);
    float low = 0.0f;
    for (float& x : s) {
      // Tracks the low part of the signal and subtracts it, which leaves the high part.
      low += a * (x - low);
      x -= low;
    }
  }
}

}  // namespace

SoundDesc ReadSoundDesc(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("expected an object, got " + j.dump());
  SoundDesc d;
  const float nyquist = kSampleRate / 2.0f;
  for (const auto& [key, value] : j.items()) {
    if (key == "wave") {
      d.wave = ReadWave(value);
    } else if (key == "frequency") {
      d.frequency = ReadNumber(value, key, 1.0f, nyquist);
    } else if (key == "frequencyEnd") {
      d.frequencyEnd = ReadNumber(value, key, 0.0f, nyquist);
    } else if (key == "duration") {
      d.duration = ReadNumber(value, key, 0.001f, 30.0f);
    } else if (key == "attack") {
      d.attack = ReadNumber(value, key, 0.0f, 30.0f);
    } else if (key == "decay") {
      d.decay = ReadNumber(value, key, 0.0f, 30.0f);
    } else if (key == "sustain") {
      d.sustain = ReadNumber(value, key, 0.0f, 1.0f);
    } else if (key == "release") {
      d.release = ReadNumber(value, key, 0.0f, 30.0f);
    } else if (key == "volume") {
      d.volume = ReadNumber(value, key, 0.0f, 4.0f);
    } else if (key == "lowpass") {
      d.lowpass = ReadNumber(value, key, 0.0f, nyquist);
    } else if (key == "highpass") {
      d.highpass = ReadNumber(value, key, 0.0f, nyquist);
    } else if (key == "seed") {
      d.seed = static_cast<unsigned>(ReadNumber(value, key, 0.0f, 1e9f));
    } else {
      throw std::runtime_error(key + ": unknown key of a sound description");
    }
  }
  // Defaults count too: with attack 0.005 and release 0.05 left unset, a duration of 0.05 is
  // rejected because 0.055 is longer. The small tolerance lets an exact fit survive float
  // rounding.
  if (d.attack + d.decay + d.release > d.duration + 1e-6f) {
    throw std::runtime_error("duration: shorter than attack, decay and release together");
  }
  return d;
}

std::vector<float> GenerateSound(const SoundDesc& desc, bool looping) {
  const int frames = std::max(1, static_cast<int>(std::lround(desc.duration * kSampleRate)));
  // Taken from the rounded frame count, not from desc.duration, so that the cycles fitted below
  // end exactly on the buffer's end.
  const double length = static_cast<double>(frames) / kSampleRate;
  double start = desc.frequency;
  double end = desc.frequencyEnd > 0.0f ? desc.frequencyEnd : desc.frequency;
  // For example, 100 Hz over 0.125 s is 12.5 cycles; that rounds to 13, so the loop plays at 104
  // Hz. At least one cycle is kept.
  if (looping && start == end) {
    // A whole number of cycles in the loop.
    start = end = std::max(1.0, std::round(start * length)) / length;
  }
  std::vector<float> samples(static_cast<std::size_t>(frames));
  unsigned noise = desc.seed;
  double phase = 0.0;
  for (int i = 0; i < frames; ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double frequency = start + (end - start) * (time / length);
    const float level = looping ? 1.0f : Envelope(desc, time, length);
    samples[i] = Oscillator(desc.wave, phase, noise) * level * desc.volume;
    // Adding up the phase keeps the wave continuous while the frequency sweeps; computing it as
    // frequency times time would give a different pitch during a sweep.
    phase += frequency / kSampleRate;
  }
  Filter(samples, desc.lowpass, desc.highpass);
  return samples;
}

}  // namespace engine::audio
