#pragma once

#include <glm/vec3.hpp>

namespace tarnwell::core::ecs::camera {

// The main camera's flat heading, for steering relative to it.
struct CameraDirectionComp {
  float Angle = 0.0f;         // degrees from world +Z about world up, positive toward +X, -180..180
  glm::vec3 Direction{0.0f};  // the flattened forward, normalised, or zero
};

// Request: move the camera offset to Offset, at once or blended.
struct ChangeCameraOffsetComp {
  glm::vec3 Offset{0.0f};
  bool ChangeImmediate = false;
};

}  // namespace tarnwell::core::ecs::camera
