/*
 * Turns raw 32-bit draws from one shared state into numbers, points and rotations. Each draw
 * advances the state, so changing how many draws a method takes shifts everything a seeded run
 * produces afterwards.
 */
#include "engine/scene/random.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/random_steps.h"

namespace engine::scene {

void Random::InitState(std::uint32_t seed) {
  // Spread the seed over the four words the way the classic 32-bit initialiser does.
  state_.s0 = seed;
  // Seed 0 gives s1 = 1 and s2 = 1812433254. A zero s0 makes s1 one, so no seed leads to the
  // all-zero state.
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

void Random::SetState(const State& state) {
  state_ = state;
  // An all-zero state would produce zeros for ever.
  if (state_.s0 == 0 && state_.s1 == 0 && state_.s2 == 0 && state_.s3 == 0) InitState(0);
}

std::uint32_t Random::Next() {
  return random_steps::Next(state_);
}

float Random::Unit01Exclusive() {
  // The top 24 bits fit a float exactly, and the largest result is 16777215 / 16777216, below 1.
  return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Value() {
  return random_steps::ValueOf(Next());
}

int Random::Range(int min, int max) {
  // No draw at all for an empty range.
  if (max <= min) return min;
  // For example, min 3 and max 10 give a span of 7; a raw draw of 100 leaves 2, so the result is
  // 5.
  return random_steps::RangeOf(Next(), min, max);
}

float Random::Range(float min, float max) {
  // Takes a draw even when min equals max, unlike the integer version.
  return random_steps::RangeOf(Next(), min, max);
}

glm::vec3 Random::OnUnitSphere() {
  // Equal slices of z cover equal areas of a sphere, so a uniform z and a uniform angle spread
  // points evenly.
  const float z = 2.0f * Unit01Exclusive() - 1.0f;
  const float a = glm::two_pi<float>() * Unit01Exclusive();
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

glm::vec3 Random::InsideUnitSphere() {
  // Volume grows with the cube of the radius, so the cube root evens out the density: a value of
  // 0.125 gives radius 0.5.
  return OnUnitSphere() * std::cbrt(Value());
}

glm::vec2 Random::InsideUnitCircle() {
  const float a = glm::two_pi<float>() * Unit01Exclusive();
  // Area grows with the square of the radius, hence the square root: 0.25 gives 0.5.
  const float r = std::sqrt(Value());
  return {r * std::cos(a), r * std::sin(a)};
}

glm::quat Random::Rotation() {
  // Uniform over rotations (Shoemake's method).
  const float u1 = Value(), u2 = Unit01Exclusive(), u3 = Unit01Exclusive();
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  const float t2 = glm::two_pi<float>() * u2, t3 = glm::two_pi<float>() * u3;
  return glm::normalize(
      glm::quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3)));
}

}  // namespace engine::scene
