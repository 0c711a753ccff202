#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/destruction/voxels_event.h"

namespace engine::physics {
class Collider;
}

namespace quillast::voxel_engine::destructions {

class DestructableVoxels;
class DestructableVoxelsRoot;
class VoxelsClustersDestructionContainer;

// One joint sphere in the joint's local space.
struct JointData {
  float Radius = 0.0f;
  glm::vec3 Center{0.0f};

  JointData() = default;
  JointData(float radius, glm::vec3 center) : Radius(radius), Center(center) {}
};

// Anchors a clusters container (on the same object) to what surrounds it, by default to the
// structure above it in the hierarchy. Its own clusters inside a sphere become fixed; the other
// structure's clusters inside a sphere are held on to. When the last held cluster has collapsed
// (or, with the periodic check, no sphere overlaps both sides any more) the joint breaks and every
// fixed cluster of its container collapses.
class VoxelsContainerJoint : public engine::scene::Behaviour {
 public:
  static constexpr int CheckCollidersCount = 10;
  static constexpr float CheckConnectionDelta = 0.5f;

  // Set in the editor.
  std::vector<JointData> joints{JointData(0.0f, glm::vec3(0.0f))};
  bool parentOnlyMode = true;

  VoxelsContainerJoint();
  VoxelsContainerJoint(const VoxelsContainerJoint& other);
  ~VoxelsContainerJoint() override;

  bool IsInitialized() const { return _isInitialized; }
  bool IsBroken() const { return _isBroken; }
  const std::vector<engine::scene::Ref<DestructableVoxels>>& ConnectedClusters() const {
    return _connectedClusters;
  }
  const std::vector<engine::scene::Ref<DestructableVoxels>>& SelfConnectedClusters() const {
    return _selfConnectedClusters;
  }

  void FixJoint();
  void JoinToParentContainer(glm::vec3 pos, float rad);
  void JoinToAllContainers(glm::vec3 pos, float rad);
  VoxelsClustersDestructionContainer* FindParentContainer() const;
  void SubscribeVoxelsIntegrityChange(DestructableVoxels& destructableVoxels);
  void HandleConnectionIntegrityChange(DestructableVoxels& connectedCluster);
  engine::tasks::Task<> CheckConnectionAsync(engine::tasks::CancellationToken cancellationToken);
  engine::tasks::Task<> InitFixationRoutineAsync(
      engine::tasks::CancellationToken cancellationToken);
  void UnsubscribeFromConnectedClusters();
  void BreakJoint();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Join(glm::vec3 pos, float rad, bool parentOnly);
  // The sphere's world centre and radius.
  void WorldSphere(const JointData& joint, glm::vec3& pos, float& rad) const;
  int Overlap(glm::vec3 pos, float rad);
  void Unsubscribe(DestructableVoxels& cluster);

  struct Subscription {
    engine::scene::Ref<DestructableVoxels> cluster;
    VoxelsEvent<DestructableVoxels&>::Subscription id;
  };

  engine::scene::Ref<VoxelsClustersDestructionContainer> _container;
  std::vector<engine::scene::Ref<engine::physics::Collider>> _colliders;
  engine::scene::Ref<DestructableVoxelsRoot> _root;
  std::vector<engine::scene::Ref<DestructableVoxels>> _connectedClusters;
  std::vector<engine::scene::Ref<DestructableVoxels>> _selfConnectedClusters;
  std::vector<Subscription> _subscriptions;
  engine::tasks::CancellationSource _jointCts;
  bool _isConnectionDirty = false;
  bool _isConnectionCheckTaskRun = false;
  bool _isInitialized = false;
  bool _isBroken = false;
};

// Fixes its own scene object to the destructible voxel objects inside one sphere; reports (and
// optionally hides the object) once none of them stands any more.
class VoxelsJoint : public engine::scene::Behaviour {
 public:
  static constexpr int FixationCollidersCount = 4;
  static constexpr float FixationUpdateTimeSpan = 0.5f;

  VoxelsEvent<> FixationBroken;
  VoxelsEvent<> FixationUpdated;

  // Set in the editor.
  float fixationRadius = 1.0f;  // world units, not scaled
  glm::vec3 center{0.0f};
  bool disableOnFixationBreak = false;

  VoxelsJoint();
  VoxelsJoint(const VoxelsJoint& other);
  ~VoxelsJoint() override;

  bool IsFixed() const { return _isFixed; }
  void MarkDirty() { _isDirty = true; }
  const std::vector<engine::scene::Ref<DestructableVoxels>>& Fixations() const {
    return _fixations;
  }

  void UpdateFixations();
  void HandleFixationIntegrityChange(DestructableVoxels& destructableVoxels);
  engine::tasks::Task<> UpdateFixationsAsync(engine::tasks::CancellationToken cancellationToken);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DetachFromFixations();

  std::vector<engine::scene::Ref<engine::physics::Collider>> _overlapColliders;
  std::vector<engine::scene::Ref<DestructableVoxels>> _fixations;
  std::vector<VoxelsEvent<DestructableVoxels&>::Subscription> _fixationSubscriptions;
  bool _isDirty = false;
  std::optional<engine::tasks::CancellationSource> _lifetimeCts;
  bool _isFixed = false;
};

}  // namespace quillast::voxel_engine::destructions
