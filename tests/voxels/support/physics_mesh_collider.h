/*
 * Lets a voxel container drive the physics mesh collider that sits on the same object. Baking
 * comes in two steps: BakeWork captures its input and returns a function to run later, and
 * SetSharedMesh hands the baked result to the collider. The physics component is looked up on each
 * call and may be missing: the queries then answer false and the setters leave physics alone.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/baked_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "voxels/engine/voxels_mesh_collider.h"

namespace quillast::voxel_engine::testing {

// Puts the physics mesh collider of its object behind the container's mesh collider interface.
class PhysicsVoxelsMeshCollider : public engine::scene::Component, public IVoxelsMeshCollider {
 public:
  bool ColliderEnabled() const override { return Physics() && Physics()->Enabled(); }
  void SetColliderEnabled(bool enabled) override {
    if (auto* c = Physics()) c->SetEnabled(enabled);
  }
  bool Convex() const override { return Physics() && Physics()->Convex(); }
  bool ProvidesContacts() const override { return Physics() && Physics()->HasModifiableContacts(); }
  void SetProvidesContacts(bool provides) override {
    if (auto* c = Physics()) c->SetHasModifiableContacts(provides);
  }
  std::shared_ptr<engine::render::Mesh> SharedMesh() const override { return mesh_; }
  void SetSharedMesh(std::shared_ptr<engine::render::Mesh> mesh, BakedData baked) override {
    // Stored before the collider is looked up, so SharedMesh returns the last mesh set even when
    // there is no collider.
    mesh_ = std::move(mesh);
    auto* c = Physics();
    if (!c) return;
    if (!mesh_) {
      c->SetSharedMesh(nullptr);
      return;
    }
    // Without baked data the bake runs right here, on the calling thread, with the collider's
    // current convex flag.
    if (!baked) baked = BakeWork(*mesh_, c->Convex())();
    // The cast is unchecked, so the data passed in must be a BakedMesh, which is what BakeWork
    // produces.
    c->SetSharedMesh(std::static_pointer_cast<const engine::physics::BakedMesh>(baked));
  }
  std::function<BakedData()> BakeWork(const engine::render::Mesh& mesh,
                                      bool convex) const override {
    // The vertices and indices are copied, so the returned function does not need the mesh to stay
    // alive or unchanged.
    std::vector<glm::vec3> positions(mesh.Vertices().begin(), mesh.Vertices().end());
    std::vector<int> indices(mesh.Indices().begin(), mesh.Indices().end());
    return [positions = std::move(positions), indices = std::move(indices), convex]() -> BakedData {
      return engine::physics::BakedMesh::Bake(positions, indices, convex);
    };
  }

 private:
  engine::physics::MeshCollider* Physics() const {
    return GetGameObject().GetComponent<engine::physics::MeshCollider>().Get();
  }
  std::shared_ptr<engine::render::Mesh> mesh_;
};

}  // namespace quillast::voxel_engine::testing
