#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/jobs/job_handle.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/native_array3d.h"
#include "voxels/engine/voxels_mesh_collider.h"

namespace engine::render {
class MeshFilter;
class MeshRenderer;
}  // namespace engine::render
namespace engine::physics {
class MeshCollider;
}  // namespace engine::physics

namespace engine::serial {
template <class T>
class Fields;
}  // namespace engine::serial

namespace quillast::voxel_engine {

namespace jobs {
class IMeshGenerationJobScheduler;
}
class PhysicsMeshColliderPort;

// Owns the voxel grid of one destructible object: loads it from the object's voxel model asset at
// start, rebuilds the mesh in the background after changes, keeps the mesh collider in step (at
// once, or after a cool-down that merges bursts), reloads on request and frees grid and mesh when
// the object is destroyed.
class VoxelsContainer : public engine::scene::Behaviour {
 public:
  // Editor fields as scene files give them.
  static void DeclareFields(engine::serial::Fields<VoxelsContainer>& fields);

  VoxelsContainer() = default;
  VoxelsContainer(const VoxelsContainer& other);
  ~VoxelsContainer() override;

  // Set in the editor.
  engine::scene::Ref<engine::scene::TextAsset> Asset;
  bool updateMeshFilterOnStart = false;
  bool useBakeJob = false;
  bool isColliderDisabled = false;

  // The live grid; damage, fracture and clusters change it in place.
  NativeArray3d<int32_t> Data;

  bool IsInitialized() const { return isInitialized_; }
  bool IsColliderDisabled() const { return isColliderDisabled; }
  engine::scene::Ref<engine::render::MeshRenderer> MeshRenderer();
  engine::scene::Ref<engine::render::MeshFilter> MeshFilter();
  // The known mesh collider, or none: a component of the object that implements
  // IVoxelsMeshCollider, else the object's physics mesh collider.
  IVoxelsMeshCollider* MeshCollider() const;
  void SetMeshCollider(engine::scene::Ref<IVoxelsMeshCollider> collider) {
    _meshCollider = std::move(collider);
  }
  void SetMeshCollider(engine::scene::Ref<engine::physics::MeshCollider> collider);
  const std::shared_ptr<engine::render::Mesh>& DynamicMesh() const { return _dynamicMesh; }
  // True while a delayed collider update is pending.
  bool IsColliderUpdatePending() const { return _colliderUpdateCts.has_value(); }

  // Non-zero words of Data, counted on every call; 0 when the grid is not created.
  int VoxelsCount() const;

  // Replaces the grid with one read from asset bytes (none: nothing happens). The new grid is
  // read before the old one is let go, so damaged bytes leave the current grid as it was and fault
  // the task with the reader's error. With rebuildMesh, rebuilds with a forced collider update.
  engine::tasks::Task<> Deserialize(std::optional<std::span<const uint8_t>> bytes,
                                    bool rebuildMesh);
  // Back to the model as stored in the asset.
  engine::tasks::Task<> Reload();
  // Meshes the current grid in the background and installs the mesh, then updates the collider.
  engine::tasks::Task<> RebuildMesh(bool forceUpdateCollider);
  // Puts the current mesh into the collider: at once when forced, else after the cool-down.
  engine::tasks::Task<> UpdateCollider(bool forceUpdateCollider);
  void SetMeshColliderActive(bool active);
  // A valid cell off the grid's boundary whose six face neighbours are all solid.
  bool IsVoxelInner(int x, int y, int z) const;
  // The grid as a compressed voxel model asset.
  std::vector<uint8_t> Serialize() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::tasks::Task<> StartAsync();
  engine::tasks::Task<> UpdateColliderAsync(engine::tasks::CancellationToken token);
  void UpdateColliderNow();
  void ApplyToCollider(const std::shared_ptr<engine::render::Mesh>& mesh,
                       IVoxelsMeshCollider::BakedData baked);
  void FindMeshCollider();
  // Starts a task without waiting; a fault is logged.
  static void Detach(engine::tasks::Task<> task);

  engine::scene::Ref<engine::render::MeshFilter> _meshFilter;
  engine::scene::Ref<engine::render::MeshRenderer> _meshRenderer;
  engine::scene::Ref<IVoxelsMeshCollider> _meshCollider;
  std::shared_ptr<PhysicsMeshColliderPort> _physicsCollider;
  std::shared_ptr<engine::render::Mesh> _dynamicMesh;
  std::shared_ptr<jobs::IMeshGenerationJobScheduler> _meshGenerationJobsScheduler;
  bool _isDestroyed = false;
  std::optional<engine::tasks::CancellationSource> _colliderUpdateCts;
  std::optional<engine::tasks::CancellationSource> _lifeTimeCts;
  engine::jobs::JobHandle _bakeMeshJobHandle;
  bool isInitialized_ = false;
};

}  // namespace quillast::voxel_engine
