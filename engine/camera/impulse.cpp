/*
 * Keeps each shake as a velocity and a start time, and works out the displacement only when a
 * camera asks for it.
 */
#include "engine/camera/impulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/world.h"

namespace engine::camera {

void ImpulseSource::GenerateImpulse() {
  GenerateImpulse(defaultVelocity_);
}

void ImpulseSource::GenerateImpulse(const glm::vec3& velocity) {
  scene::World* world = GetWorldPtr();
  double now = world != nullptr ? world->GetTime().TimeSinceStart() : 0.0;
  shakes_.push_back(Shake{velocity, now});
}

glm::vec3 ImpulseSource::SignalAt(double time) {
  std::erase_if(shakes_, [&](const Shake& s) { return time - s.start > duration_; });
  glm::vec3 sum{0.0f};
  for (const Shake& s : shakes_) {
    auto t = static_cast<float>(time - s.start);
    // A zero duration would divide by zero below.
    if (t < 0.0f || duration_ <= 0.0f) continue;
    // Halfway through, decay is 0.5 and its square leaves a quarter of the strength; the sine
    // starts at 0, so a shake begins without a jump.
    float decay = 1.0f - t / duration_;
    float wave = std::sin(2.0f * std::numbers::pi_v<float> * frequency_ * t);
    sum += s.velocity * (amplitude_ * decay * decay * wave);
  }
  return sum;
}

}  // namespace engine::camera
