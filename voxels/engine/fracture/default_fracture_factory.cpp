/*
 * Builds the loose piece for one debris cluster: Create makes a game object with a dynamic voxels
 * component, starts InitAsync on it and then sets its transform, layer and material. InitAsync
 * carries on by itself and gives the body its push and mass once the piece's own initialisation
 * has ended, so a returned piece may still lack both.
 */
#include "voxels/engine/fracture/voxels_fracture_object.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"  // completes the cores that AddComponent needs
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "voxels/engine/default_dynamic_voxels_object.h"
#include "voxels/engine/voxel_engine_config.h"

namespace quillast::voxel_engine::destructions {
namespace {

using engine::scene::Ref;

// Once the piece's mesh is ready (it stands at its place by then): the push, the mass by its
// voxel count and the solver iterations.
engine::tasks::Task<> InitAsync(Ref<DefaultDynamicVoxelsObject> piece, NativeArray3d<int32_t> data,
                                int32_t voxelsCount,
                                std::shared_ptr<const IForceDamageData> damageData) {
  engine::tasks::Task<> init = piece->InitAsync(data);
  co_await init;
  // The piece can be destroyed while its initialisation is awaited, so the reference is tested
  // again before the body is used.
  if (!piece) co_return;
  Ref<engine::physics::Rigidbody> body = piece->Rigidbody();
  body->AddExplosionForce(glm::length(damageData->Force()), damageData->WorldPoint(),
                          damageData->Radius(), 0.0f, engine::physics::ForceMode::Force);
  // Mass grows in step with size: at 0.5 per voxel, a cluster of 12 would weigh 6.
  body->SetMass(VoxelEngineConfig::DefaultVoxelMass() * static_cast<float>(voxelsCount));
  body->SetSolverIterations(VoxelEngineConfig::FracturesSolverDefaultIterations());
}

}  // namespace

IVoxelsFractureObject* DefaultFractureFactory::Create(
    VoxelsFractureObject& fractureObject, NativeArray3d<int32_t> data, int32_t voxelsCount,
    glm::vec3 worldPos, std::shared_ptr<const IForceDamageData> damageData) {
  engine::scene::Transform& source = fractureObject.GetTransform();
  Ref<engine::scene::GameObject> go = engine::scene::GameObject::Create(fractureObject.GetWorld());
  engine::scene::Transform& t = go->GetTransform();
  t.SetParent(source.Parent(), false);
  Ref<DefaultDynamicVoxelsObject> piece = go->AddComponent<DefaultDynamicVoxelsObject>();
  // Not awaited, so Create stays synchronous; the coroutine holds its own shared pointer to the
  // damage data.
  InitAsync(piece, data, voxelsCount, damageData).Forget();
  t.SetPosition(worldPos);
  t.SetRotation(source.Rotation());
  t.SetLocalScale(source.LocalScale());
  go->SetLayer(fractureObject.GetGameObject().Layer());
  if (VoxelsContainer* container = fractureObject.GetVoxelsContainer()) {
    // Without a container or renderer on the source, the piece keeps the material it already has.
    if (Ref<engine::render::MeshRenderer> from = container->MeshRenderer()) {
      piece->MeshRenderer()->SetSharedMaterial(from->SharedMaterial());
    }
  }
  return piece.Get();
}

}  // namespace quillast::voxel_engine::destructions
