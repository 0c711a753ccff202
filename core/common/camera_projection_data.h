#pragma once

#include <array>

#include <glm/glm.hpp>

namespace tarnwell::core::ecs::common {

// The four world-space corners of the enemy spawn area, as the enemy spawning last computed them;
// read only by a debug drawing.
struct CameraProjectionData {
  static inline std::array<glm::vec3, 4> SpawnCorners{};
};

}  // namespace tarnwell::core::ecs::common
