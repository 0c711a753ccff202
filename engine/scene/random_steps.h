#pragma once

#include <cstdint>

#include "engine/scene/random.h"

// The generator's step and the conversions of its raw draws, inline, for loops that take their
// draws ahead in blocks: Random itself uses these, so both give the same numbers.
namespace engine::scene::random_steps {

inline std::uint32_t Next(Random::State& s) {
  std::uint32_t t = s.s0 ^ (s.s0 << 11);
  s.s0 = s.s1;
  s.s1 = s.s2;
  s.s2 = s.s3;
  s.s3 = s.s3 ^ (s.s3 >> 19) ^ (t ^ (t >> 8));
  return s.s3;
}

// Random::Value of a raw draw: [0, 1].
inline float ValueOf(std::uint32_t raw) {
  return static_cast<float>(raw >> 8) * (1.0f / 16777215.0f);
}

// Random::Range(int, int) of a raw draw.
inline int RangeOf(std::uint32_t raw, int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // A power-of-two span takes the low bits, the same numbers as the remainder without a divide.
  const std::uint64_t draw = (span & (span - 1)) == 0 ? raw & (span - 1) : raw % span;
  return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

// Random::Range(float, float) of a raw draw.
inline float RangeOf(std::uint32_t raw, float min, float max) {
  return min + (max - min) * ValueOf(raw);
}

}  // namespace engine::scene::random_steps
