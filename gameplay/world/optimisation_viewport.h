#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_systems.h"
#include "gameplay/camera/camera_rig.h"

namespace engine::render {
class Camera;
}

namespace tarnwell::core::ecs::optimization {

// The rig's main camera for a system's viewport tests. Without a rig or its camera the system
// does nothing; that is logged once, naming the system.
class RigViewport {
 public:
  explicit RigViewport(std::string system) : system_(std::move(system)) {}

  // The camera, or null (logged the first time).
  const engine::render::Camera* Camera(const engine::ecs::Custom<tarnwell::camera::CameraRig>& rig);

  // The point in the camera's viewport; depth is not looked at.
  static glm::vec3 Point(const engine::render::Camera& camera, const glm::vec3& world);
  // Outside the view widened by `margin` (a share of the view) on every side.
  static bool Outside(const glm::vec3& viewport, float margin);

 private:
  std::string system_;
  bool reported_ = false;
};

}  // namespace tarnwell::core::ecs::optimization
