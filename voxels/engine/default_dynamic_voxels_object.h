#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/native_array3d.h"

namespace engine::render {
class MeshFilter;
class MeshRenderer;
}  // namespace engine::render
namespace engine::physics {
class BoxCollider;
class Rigidbody;
}  // namespace engine::physics

namespace quillast::voxel_engine {

namespace jobs {
class IMeshGenerationJobScheduler;
}

// A debris object: takes ownership of a small voxel grid.
class IVoxelsFractureObject {
 public:
  virtual ~IVoxelsFractureObject() = default;
  virtual void Init(NativeArray3d<int32_t> voxelsData) = 0;
};

// The engine's default debris: builds a mesh from its grid, flies as a rigid body with a box
// collider around the mesh, and removes itself `Lifetime` seconds after it starts.
class DefaultDynamicVoxelsObject : public engine::scene::Behaviour, public IVoxelsFractureObject {
 public:
  static constexpr float Lifetime = 10.0f;
  static constexpr float DefaultMass = 1.0f;

  DefaultDynamicVoxelsObject() = default;
  // A copy starts without grid, mesh or scheduler of its own.
  DefaultDynamicVoxelsObject(const DefaultDynamicVoxelsObject& other);
  ~DefaultDynamicVoxelsObject() override;

  // Each is added to the object on first access when it has none.
  engine::scene::Ref<engine::render::MeshRenderer> MeshRenderer();
  engine::scene::Ref<engine::render::MeshFilter> MeshFilter();
  engine::scene::Ref<engine::physics::BoxCollider> Collider();
  engine::scene::Ref<engine::physics::Rigidbody> Rigidbody();

  const NativeArray3d<int32_t>& Data() const { return _data; }
  const std::shared_ptr<engine::render::Mesh>& DynamicMesh() const { return _dynamicMesh; }

  // Starts InitAsync without waiting.
  void Init(NativeArray3d<int32_t> voxelsData) override;
  // Takes the grid (releasing one held before), builds the mesh, then fits the box collider to
  // the mesh's bounds and sets the body's mass.
  engine::tasks::Task<> InitAsync(NativeArray3d<int32_t> voxelsData);
  // Releases the grid and the mesh, once.
  void Dispose();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  NativeArray3d<int32_t> _data;
  engine::scene::Ref<engine::render::MeshFilter> _meshFilter;
  engine::scene::Ref<engine::render::MeshRenderer> _meshRenderer;
  engine::scene::Ref<engine::physics::Rigidbody> _rigidBody;
  engine::scene::Ref<engine::physics::BoxCollider> _boxCollider;
  std::shared_ptr<engine::render::Mesh> _dynamicMesh;
  std::shared_ptr<jobs::IMeshGenerationJobScheduler> _meshGenerationJobsScheduler;
  std::optional<engine::tasks::CancellationSource> _lifetimeCts;
  bool _isDestroyed = false;
  bool _isDisposed = false;
};

}  // namespace quillast::voxel_engine
