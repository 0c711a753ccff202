#pragma once

#include <array>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/fx/culling_group.h"
#include "engine/scene/object.h"

namespace engine::scene {
class Component;
class World;
}  // namespace engine::scene

namespace tarnwell::culling {

// The one engine culling group of a culling component, with its one sphere. A copy (an
// instantiated template) starts without a group.
class CullingSphere {
 public:
  CullingSphere() = default;
  CullingSphere(const CullingSphere&) {}
  CullingSphere& operator=(const CullingSphere&) = delete;
  ~CullingSphere() { Dispose(); }

  bool Created() const { return group_ != nullptr; }
  // Whether the group has a live camera to be tested against.
  bool HasCamera() const { return camera_ != nullptr; }
  void SetCamera(const engine::scene::Ref<engine::scene::Component>& camera);
  // Makes the group for `camera` with the sphere at `position`; `changed` hears its visibility.
  void Create(engine::scene::World& world,
              const engine::scene::Ref<engine::scene::Component>& camera, const glm::vec3& position,
              float radius, std::function<void(bool)> changed);
  engine::fx::BoundingSphere& Sphere() { return spheres_[0]; }
  // Hands the (one-sphere) array to the group again.
  void Hand();
  void SetEnabled(bool enabled);
  bool Enabled() const { return group_ && group_->Enabled(); }
  bool IsVisible() const { return group_ && group_->IsVisible(0); }
  void Dispose();

 private:
  std::unique_ptr<engine::fx::CullingGroup> group_;
  engine::scene::Ref<engine::scene::Component> camera_;
  std::array<engine::fx::BoundingSphere, 1> spheres_{};
};

}  // namespace tarnwell::culling
