#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/physics_types.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/default_dynamic_voxels_object.h"
#include "voxels/engine/native_array3d.h"

namespace engine::render {
class MeshFilter;
class MeshRenderer;
class Material;
}  // namespace engine::render
namespace engine::physics {
class BoxCollider;
class Rigidbody;
}  // namespace engine::physics
namespace quillast::voxel_engine::jobs {
class IMeshGenerationJobScheduler;
}

namespace tarnwell::core::ecs::destruction {

// The game's pooled debris piece: a rigid body with a box collider around the mesh of its grid.
// It is set up again each time it is taken from the pool; the grid is let go once the mesh exists.
class CustomDynamicVoxelsObject : public engine::scene::Behaviour,
                                  public quillast::voxel_engine::IVoxelsFractureObject {
 public:
  CustomDynamicVoxelsObject() = default;
  // A copy starts without grid, mesh, scheduler or parts of its own.
  CustomDynamicVoxelsObject(const CustomDynamicVoxelsObject& other);
  ~CustomDynamicVoxelsObject() override;

  // Adds the body, renderer, mesh filter and box collider, the collider with `physicMaterial`.
  void Create(const engine::physics::PhysicMaterial& physicMaterial);
  // Starts InitAsync without waiting.
  void Init(quillast::voxel_engine::NativeArray3d<int32_t> voxelsData) override;
  // Takes the grid, builds its mesh, fits the box collider to it and lets the grid go.
  engine::tasks::Task<> InitAsync(quillast::voxel_engine::NativeArray3d<int32_t> voxelsData);
  void SetMaterial(std::shared_ptr<engine::render::Material> material);
  // Stops a mesh build under way and releases the mesh and the grid; the piece can be set up again.
  void Dispose();

  engine::scene::Ref<engine::physics::Rigidbody> Rigidbody() const { return rigidbody_; }
  void SetRigidbody(engine::scene::Ref<engine::physics::Rigidbody> body) {
    rigidbody_ = std::move(body);
  }
  engine::scene::Ref<engine::render::MeshRenderer> MeshRenderer() const { return meshRenderer; }
  engine::scene::Ref<engine::physics::BoxCollider> BoxCollider() const { return boxCollider; }
  const quillast::voxel_engine::NativeArray3d<int32_t>& Data() const { return data; }
  const std::shared_ptr<engine::render::Mesh>& DynamicMesh() const { return dynamicMesh; }
  // Counts the set-ups; tells a set-up of an earlier life from the current one.
  std::uint32_t Life() const { return life_; }
  // Whether the set-up of life `life` has installed its mesh.
  bool IsBuilt(std::uint32_t life) const { return life == life_ && dynamicMesh && !isDestroyed; }

 protected:
  void OnDestroy() override;

 private:
  quillast::voxel_engine::NativeArray3d<int32_t> data;
  engine::scene::Ref<engine::render::MeshFilter> meshFilter;
  engine::scene::Ref<engine::render::MeshRenderer> meshRenderer;
  engine::scene::Ref<engine::physics::BoxCollider> boxCollider;
  std::shared_ptr<engine::render::Mesh> dynamicMesh;
  std::shared_ptr<quillast::voxel_engine::jobs::IMeshGenerationJobScheduler>
      meshGenerationJobsScheduler;
  bool isDestroyed = false;
  std::optional<engine::tasks::CancellationSource> lifetimeCts;
  engine::scene::Ref<engine::physics::Rigidbody> rigidbody_;
  std::uint32_t life_ = 0;
};

}  // namespace tarnwell::core::ecs::destruction
