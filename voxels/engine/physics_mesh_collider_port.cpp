/*
 * Forwards collider settings to a scene reference that may be dead, and gives it geometry either
 * baked beforehand or straight from the render mesh. The closure from BakeWork yields the handle
 * that SetSharedMesh takes as `baked`.
 */
#include "voxels/engine/physics_mesh_collider_port.h"

#include <span>
#include <vector>

#include "engine/physics/baked_mesh.h"

namespace quillast::voxel_engine {
namespace {

// Mesh indices are 32-bit unsigned, the physics area reads them as int: same bits, same size.
std::span<const int> AsInts(std::span<const uint32_t> indices) {
  return {reinterpret_cast<const int*>(indices.data()), indices.size()};
}

}  // namespace

bool PhysicsMeshColliderPort::ColliderEnabled() const {
  // A dead reference reads as disabled here, and the other getters likewise answer false.
  return collider_ && collider_->Enabled();
}

void PhysicsMeshColliderPort::SetColliderEnabled(bool enabled) {
  if (collider_) collider_->SetEnabled(enabled);
}

bool PhysicsMeshColliderPort::Convex() const {
  return collider_ && collider_->Convex();
}

bool PhysicsMeshColliderPort::ProvidesContacts() const {
  return collider_ && collider_->HasModifiableContacts();
}

void PhysicsMeshColliderPort::SetProvidesContacts(bool provides) {
  if (collider_) collider_->SetHasModifiableContacts(provides);
}

void PhysicsMeshColliderPort::SetSharedMesh(std::shared_ptr<engine::render::Mesh> mesh,
                                            BakedData baked) {
  // Stored before the collider check, so SharedMesh() reports the last mesh given even when no
  // collider is left to receive it.
  mesh_ = std::move(mesh);
  if (!collider_) return;
  if (!mesh_) {
    collider_->SetSharedMesh(nullptr);
  } else if (baked) {
    // The cast is unchecked, so `baked` must point to a BakedMesh, as the result of BakeWork's
    // closure does.
    collider_->SetSharedMesh(std::static_pointer_cast<const engine::physics::BakedMesh>(baked));
  } else {
    collider_->SetMesh(mesh_->Vertices(), AsInts(mesh_->Indices()));
  }
}

std::function<IVoxelsMeshCollider::BakedData()> PhysicsMeshColliderPort::BakeWork(
    const engine::render::Mesh& mesh, bool convex) const {
  // The closure shares ownership of these copies, so it can run after `mesh` has changed or been
  // destroyed.
  auto positions =
      std::make_shared<std::vector<glm::vec3>>(mesh.Vertices().begin(), mesh.Vertices().end());
  auto indices =
      std::make_shared<std::vector<uint32_t>>(mesh.Indices().begin(), mesh.Indices().end());
  return [positions, indices, convex]() -> BakedData {
    return engine::physics::BakedMesh::Bake(*positions, AsInts(*indices), convex);
  };
}

}  // namespace quillast::voxel_engine
