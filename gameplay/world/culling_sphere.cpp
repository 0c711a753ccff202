/*
 * Passes a component's camera, sphere and on/off switch to an engine culling group that exists
 * only from Create to Dispose; without a group the forwarding calls do nothing, though SetCamera
 * still remembers the camera.
 */
#include "gameplay/world/culling_sphere.h"

#include "engine/scene/component.h"

namespace tarnwell::culling {

void CullingSphere::Create(engine::scene::World& world,
                           const engine::scene::Ref<engine::scene::Component>& camera,
                           const glm::vec3& position, float radius,
                           std::function<void(bool)> changed) {
  group_ = std::make_unique<engine::fx::CullingGroup>(world);
  // Comes after the group is made, because SetCamera hands the camera on only when there is a
  // group.
  SetCamera(camera);
  spheres_[0] = {position, radius};
  group_->SetBoundingSpheres(spheres_);
  group_->onStateChanged = [changed = std::move(changed)](const engine::fx::CullingGroupEvent& e) {
    changed(e.isVisible);
  };
}

void CullingSphere::SetCamera(const engine::scene::Ref<engine::scene::Component>& camera) {
  camera_ = camera;
  if (group_) group_->SetTargetCamera(camera);
}

void CullingSphere::Hand() {
  if (group_) group_->SetBoundingSpheres(spheres_);
}

void CullingSphere::SetEnabled(bool enabled) {
  if (group_) group_->SetEnabled(enabled);
}

void CullingSphere::Dispose() {
  // The destructor calls this too, so a repeated call must find nothing left to do.
  if (!group_) return;
  group_->Dispose();
  group_.reset();
}

}  // namespace tarnwell::culling
