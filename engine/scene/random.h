#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::scene {

// The seedable generator of one world (xorshift128). Everything random in a run goes through it,
// so a run with a fixed seed repeats exactly.
class Random {
 public:
  struct State {
    std::uint32_t s0, s1, s2, s3;
    bool operator==(const State&) const = default;
  };

  Random() { InitState(0); }
  explicit Random(std::uint32_t seed) { InitState(seed); }

  void InitState(std::uint32_t seed);
  State GetState() const { return state_; }
  void SetState(const State& state);

  // An integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // A float in [min, max] (both ends included).
  float Range(float min, float max);
  // A float in [0, 1].
  float Value();

  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();
  glm::vec2 InsideUnitCircle();
  glm::quat Rotation();

 private:
  std::uint32_t Next();
  float Unit01Exclusive();  // [0, 1)

  State state_{};
};

}  // namespace engine::scene
