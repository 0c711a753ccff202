#pragma once

#include <memory>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "voxels/engine/voxels_mesh_collider.h"

namespace quillast::voxel_engine {

// Puts the physics area's mesh collider behind the interface the voxel engine uses: render meshes
// go in as baked triangle meshes (or convex hulls), baked on a worker when asked.
class PhysicsMeshColliderPort final : public IVoxelsMeshCollider {
 public:
  explicit PhysicsMeshColliderPort(engine::scene::Ref<engine::physics::MeshCollider> collider)
      : collider_(std::move(collider)) {}

  bool IsAlive() const { return static_cast<bool>(collider_); }
  const engine::scene::Ref<engine::physics::MeshCollider>& Collider() const { return collider_; }

  bool ColliderEnabled() const override;
  void SetColliderEnabled(bool enabled) override;
  bool Convex() const override;
  bool ProvidesContacts() const override;
  void SetProvidesContacts(bool provides) override;
  std::shared_ptr<engine::render::Mesh> SharedMesh() const override { return mesh_; }
  void SetSharedMesh(std::shared_ptr<engine::render::Mesh> mesh, BakedData baked) override;
  std::function<BakedData()> BakeWork(const engine::render::Mesh& mesh, bool convex) const override;

 private:
  engine::scene::Ref<engine::physics::MeshCollider> collider_;
  std::shared_ptr<engine::render::Mesh> mesh_;
};

}  // namespace quillast::voxel_engine
