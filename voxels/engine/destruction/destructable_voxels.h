#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/jobs/native_list.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/allocator.h"
#include "voxels/engine/destruction/i_destructible_voxels.h"
#include "voxels/engine/destruction/voxels_event.h"
#include "voxels/engine/destructions/damage_data.h"
#include "voxels/engine/voxel_data.h"
#include "voxels/engine/voxels_container.h"

namespace engine::physics {
class BoxCollider;
}

namespace quillast::voxel_engine {
class VoxelsContainer;
}

namespace quillast::voxel_engine::destructions {

class DamageEventData;
class VoxelsDamageJobsScheduler;

// Makes a voxels container destructible by sphere damage: carves the container's grid, keeps a
// count of what is left, collapses once enough is gone (optionally turning into a free rigid
// body) and restores itself from its asset on request.
//
// Every damage of a standing object raises Damaged, then IntegrityChanged exactly once (directly
// or through the collapse). The container's start must run before this one's.
class DestructableVoxels : public engine::scene::Behaviour, public IDestructibleVoxels {
 public:
  static constexpr float PercentMultiplier = 100.0f;
  static constexpr glm::vec2 CollapseTorqueMinMax{10.0f, 200.0f};

  // Raised whenever the structure may have changed: a damage that does not collapse, a collapse,
  // the end of a recovery, MarkDirty.
  VoxelsEvent<DestructableVoxels&> IntegrityChanged;
  VoxelsEvent<const DamageEventData&> Damaged;

  // Set in the editor.
  engine::scene::Ref<VoxelsContainer> voxelsContainer;
  bool makePhysicalOnCollapse = false;
  float collapsePercentsThresh = 50.0f;
  engine::physics::RigidbodyInterpolation interpolation =
      engine::physics::RigidbodyInterpolation::None;
  DestructionColliderType destructionCollider = DestructionColliderType::Box;

  DestructableVoxels();
  DestructableVoxels(const DestructableVoxels& other);
  ~DestructableVoxels() override;

  VoxelsContainer* GetVoxelsContainer() const { return voxelsContainer.Get(); }
  bool MakePhysicalOnCollapse() const { return makePhysicalOnCollapse; }
  void SetMakePhysicalOnCollapse(bool value) { makePhysicalOnCollapse = value; }

  bool IsCollapsed() const { return _isCollapsed; }
  void SetIsCollapsed(bool value) { _isCollapsed = value; }
  int32_t InitialVoxelsCount() const override { return _initialVoxelsCount; }
  void SetInitialVoxelsCount(int32_t value) { _initialVoxelsCount = value; }
  bool IsInitialized() const override { return _isInitialized; }
  void SetIsInitialized(bool value) { _isInitialized = value; }

  float CollapsePercentsThresh() const { return collapsePercentsThresh; }
  // Clamped to [0, 100]; recomputes the threshold once initialised.
  void SetCollapsePercentsThresh(float percent);
  void RecalculateDestructionThresh();
  int32_t DestructionVoxelsCountThresh() const { return _destructionVoxelsCountThresh; }

  // The cached count of solid cells, counted again when invalid (-1).
  int32_t VoxelsCount() override;
  void SetVoxelsCount(int32_t value) { _voxelsCount = value; }

  // Sphere damage: the carve runs as a job completed at once, then the mesh is rebuilt and the
  // events are raised. The caller owns the list of removed voxels.
  engine::tasks::Task<engine::jobs::NativeList<VoxelData>> RunDamageJob(
      std::shared_ptr<const IDamageData> damageData, Allocator allocator);
  // The same carve on the main thread, appending to the caller's list; the rebuild is not waited
  // for.
  void Damage(std::shared_ptr<const IDamageData> damageData,
              engine::jobs::NativeList<VoxelData>& damagedVoxels);
  void HandleDamage(std::shared_ptr<const IDamageData> damageData);

  bool CheckIfNeedCollapse();
  void Collapse();
  void MakePhysical();
  // Restores the object from its asset; runs on by itself.
  void Recover() override;
  engine::tasks::Task<> RecoverAsync();
  void MarkCollapsed() { _isCollapsed = true; }
  void MarkDirty();

  // The rigid body that MakePhysical added, if any (a body the object had before is not it).
  engine::scene::Ref<engine::physics::Rigidbody> AddedRigidbody() const { return _addedRigidbody; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The damage sphere in cells, in the container's grid.
  void ToCells(const IDamageData& damageData, int32_t& radius, glm::ivec3& centre) const;
  void AfterCarve(int32_t removed);

  int32_t _destructionVoxelsCountThresh = 0;
  engine::scene::Ref<engine::physics::Rigidbody> _rigidbody;
  engine::scene::Ref<engine::physics::Rigidbody> _addedRigidbody;
  engine::scene::Ref<engine::physics::BoxCollider> _addedBoxCollider;
  int32_t _voxelsCount = -1;
  std::shared_ptr<VoxelsDamageJobsScheduler> _damageJobsScheduler;
  bool _isCollapsed = false;
  int32_t _initialVoxelsCount = 0;
  bool _isInitialized = false;
  engine::tasks::CancellationSource _lifetimeCts;
};

// Groups the destructible parts below one object; initialised once all their containers have
// loaded. A collapsing part that becomes physical leaves it for the root's parent.
class DestructableVoxelsRoot : public engine::scene::Behaviour {
 public:
  // Every active destructible of this object and below, gathered on first use.
  const std::vector<engine::scene::Ref<DestructableVoxels>>& GetDestructableVoxels();
  bool IsInitialized() const { return _isInitialized; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::tasks::Task<> InitAsync(engine::tasks::CancellationToken token);

  std::vector<engine::scene::Ref<DestructableVoxels>> _destructableVoxels;
  bool _gathered = false;
  bool _isInitialized = false;
  engine::tasks::CancellationSource _lifetimeCts;
};

}  // namespace quillast::voxel_engine::destructions
