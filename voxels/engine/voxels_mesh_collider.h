#pragma once

#include <functional>
#include <memory>

#include "engine/render/mesh.h"

namespace quillast::voxel_engine {

// What a voxels container and its debris need of the mesh collider on their object. The physics
// area's mesh collider is put behind it by a component on the same object.
class IVoxelsMeshCollider {
 public:
  // Physics data of one mesh, baked ahead of time so that the main thread only swaps it in.
  using BakedData = std::shared_ptr<const void>;

  virtual ~IVoxelsMeshCollider() = default;

  virtual bool ColliderEnabled() const = 0;
  virtual void SetColliderEnabled(bool enabled) = 0;
  virtual bool Convex() const = 0;
  // Whether contacts of this collider go through contact modification.
  virtual bool ProvidesContacts() const = 0;
  virtual void SetProvidesContacts(bool provides) = 0;
  virtual std::shared_ptr<engine::render::Mesh> SharedMesh() const = 0;
  // Puts a mesh into the collider (none takes the mesh away). `baked` is the result of this
  // collider's BakeWork for that mesh, or none to bake here and now.
  virtual void SetSharedMesh(std::shared_ptr<engine::render::Mesh> mesh, BakedData baked) = 0;
  // Work that bakes the physics data of `mesh` as it is now; it copies what it needs at once and
  // may then run on a worker thread.
  virtual std::function<BakedData()> BakeWork(const engine::render::Mesh& mesh,
                                              bool convex) const = 0;
};

}  // namespace quillast::voxel_engine
