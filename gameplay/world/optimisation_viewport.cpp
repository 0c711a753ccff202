/*
 * Hands a system the rig's camera and tests viewport points, in which the unwidened view runs from
 * 0 to 1 on both axes.
 */
#include "gameplay/world/optimisation_viewport.h"

#include "engine/render/camera.h"
#include "engine/scene/log.h"

namespace tarnwell::core::ecs::optimization {

const engine::render::Camera* RigViewport::Camera(
    const engine::ecs::Custom<tarnwell::camera::CameraRig>& rig) {
  const engine::render::Camera* camera = rig ? rig->Camera.Get() : nullptr;
  if (!camera && !reported_) {
    reported_ = true;
    engine::scene::LogError(system_ + ": the camera rig has no main camera; it does nothing");
  }
  return camera;
}

glm::vec3 RigViewport::Point(const engine::render::Camera& camera, const glm::vec3& world) {
  return camera.WorldToViewportPoint(world);
}

bool RigViewport::Outside(const glm::vec3& v, float margin) {
  // Points on the border count as inside: a margin of 0.1 accepts -0.1 to 1.1.
  return v.x < -margin || v.x > 1.0f + margin || v.y < -margin || v.y > 1.0f + margin;
}

}  // namespace tarnwell::core::ecs::optimization
