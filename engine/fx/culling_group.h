#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/object.h"

namespace engine::scene {
class Component;
class World;
}  // namespace engine::scene

namespace engine::fx {

struct BoundingSphere {
  glm::vec3 position{0.0f};
  float radius = 0.0f;
};

// A change of one sphere's visibility, reported by its group.
struct CullingGroupEvent {
  int index = 0;
  bool isVisible = false;
  bool wasVisible = false;
  bool hasBecomeVisible() const { return isVisible && !wasVisible; }
  bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

// What a culling group tests against. Cameras implement it.
class CullingCamera {
 public:
  virtual ~CullingCamera() = default;
  // The six planes (unit normal pointing inside, d) of what the camera sees now.
  virtual std::array<glm::vec4, 6> CullingPlanes() const = 0;
};

class CullingGroupRegistry;

// Visibility of a set of spheres against one camera. Each enabled group of a world is evaluated
// once a frame, after LateUpdate and before animators and particles, so a reaction (pausing an
// effect) takes hold in the same frame. Spheres start hidden; the callback hears every change.
// The spheres are borrowed: the owner keeps the array alive and may move them between frames.
// A disabled group is not evaluated and keeps its state; without a live camera nothing changes.
class CullingGroup {
 public:
  using StateChanged = std::function<void(const CullingGroupEvent&)>;

  explicit CullingGroup(scene::World& world);
  ~CullingGroup();
  CullingGroup(const CullingGroup&) = delete;
  CullingGroup& operator=(const CullingGroup&) = delete;

  // The camera's component must implement CullingCamera; anything else counts as none.
  void SetTargetCamera(const scene::Ref<scene::Component>& camera);
  // Read at every evaluation; all of them are tested until a count says how many.
  void SetBoundingSpheres(std::span<const BoundingSphere> spheres);
  // How many of the spheres are tested (clipped to the array).
  void SetBoundingSphereCount(int count);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsVisible(int index) const;
  bool AnyVisible() const;
  // Leaves the world's evaluation for good; the callback is dropped.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  // Tests the spheres now against the given planes and reports the changes.
  void Evaluate(const std::array<glm::vec4, 6>& planes);

  StateChanged onStateChanged;

 private:
  friend class CullingGroupRegistry;
  scene::Ref<scene::Component> camera_;
  std::span<const BoundingSphere> spheres_;
  int count_ = 0;
  std::vector<std::uint8_t> visible_;
  bool enabled_ = true;
  bool disposed_ = false;
  scene::Ref<CullingGroupRegistry> registry_;
};

// The groups of one world and the hook that evaluates them.
class CullingGroupRegistry final : public scene::Object {
 public:
  static CullingGroupRegistry& For(scene::World& world);
  explicit CullingGroupRegistry(scene::World& world);
  ~CullingGroupRegistry() override;
  // One pass over the enabled groups, each camera's planes taken once.
  void EvaluateAll();
  int GroupCount() const;
  // Groups with at least one sphere visible at their last evaluation.
  int VisibleGroupCount() const;

 private:
  friend class CullingGroup;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::fx
