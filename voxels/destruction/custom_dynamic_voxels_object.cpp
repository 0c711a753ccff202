/*
 * Runs the life of a pooled debris piece: Create adds its parts once, and each Init then takes a
 * new voxel grid, builds a mesh from it asynchronously and fits the box collider. Every set-up has
 * its own cancellation source, so a build from an earlier life cannot install its mesh in the
 * current one. Dispose releases mesh and grid but leaves the parts in place for the next Init.
 */
#include "voxels/destruction/custom_dynamic_voxels_object.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"  // completes the cores that AddComponent needs
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "voxels/engine/jobs/mesh_generation_jobs_scheduler.h"
#include "voxels/engine/logged_task.h"

namespace tarnwell::core::ecs::destruction {

using engine::scene::Ref;
using quillast::voxel_engine::NativeArray3d;

CustomDynamicVoxelsObject::CustomDynamicVoxelsObject(const CustomDynamicVoxelsObject& other)
    : engine::scene::Behaviour(other) {}

CustomDynamicVoxelsObject::~CustomDynamicVoxelsObject() {
  if (lifetimeCts) lifetimeCts->Cancel();
}

void CustomDynamicVoxelsObject::Create(const engine::physics::PhysicMaterial& physicMaterial) {
  engine::scene::GameObject& go = GetGameObject();
  rigidbody_ = go.AddComponent<engine::physics::Rigidbody>();
  meshRenderer = go.AddComponent<engine::render::MeshRenderer>();
  meshFilter = go.AddComponent<engine::render::MeshFilter>();
  boxCollider = go.AddComponent<engine::physics::BoxCollider>();
  boxCollider->SetMaterial(physicMaterial);
}

void CustomDynamicVoxelsObject::Init(NativeArray3d<int32_t> voxelsData) {
  quillast::voxel_engine::RunLoggingFaults(InitAsync(std::move(voxelsData)));
}

engine::tasks::Task<> CustomDynamicVoxelsObject::InitAsync(NativeArray3d<int32_t> voxelsData) {
  // After the co_await the component may no longer exist, so this reference is tested before any
  // member is touched.
  const Ref<CustomDynamicVoxelsObject> self(this);
  // A build still under way belongs to the piece's previous life.
  if (lifetimeCts) lifetimeCts->Cancel();
  lifetimeCts.emplace();
  ++life_;
  const engine::tasks::CancellationToken token = lifetimeCts->Token();
  data.Dispose();
  data = std::move(voxelsData);
  meshGenerationJobsScheduler =
      std::make_shared<quillast::voxel_engine::jobs::MeshGenerationJobsScheduler>();
  // The local copy keeps this scheduler alive through the wait even if a later set-up replaces the
  // member.
  const auto scheduler = meshGenerationJobsScheduler;
  std::shared_ptr<engine::render::Mesh> mesh =
      co_await scheduler->RunAsync(data, token, dynamicMesh);
  if (!self) co_return;  // destroyed meanwhile; OnDestroy released everything
  if (isDestroyed) {
    Dispose();
    co_return;
  }
  // A cancelled build leaves without disposing of data, because the member may by now hold the
  // grid of a newer set-up.
  if (!mesh || token.IsCancellationRequested()) co_return;
  dynamicMesh = std::move(mesh);
  if (meshFilter) meshFilter->SetSharedMesh(dynamicMesh);
  if (boxCollider) {
    // A mesh reaching from (0,0,0) to (4,2,2) gives a box centred at (2,1,1) with size (4,2,2).
    const engine::render::Bounds bounds = dynamicMesh->GetBounds();
    boxCollider->SetCenter(bounds.Center);
    boxCollider->SetSize(bounds.Size());
  }
  data.Dispose();
}

void CustomDynamicVoxelsObject::SetMaterial(std::shared_ptr<engine::render::Material> material) {
  if (meshRenderer) meshRenderer->SetSharedMaterial(std::move(material));
}

void CustomDynamicVoxelsObject::Dispose() {
  if (lifetimeCts) lifetimeCts->Cancel();
  if (dynamicMesh) {
    // The filter is cleared only if it still shows this piece's mesh; one assigned by other code
    // stays.
    if (meshFilter && meshFilter->SharedMesh() == dynamicMesh) meshFilter->SetSharedMesh(nullptr);
    dynamicMesh.reset();
  }
  data.Dispose();
}

void CustomDynamicVoxelsObject::OnDestroy() {
  Dispose();
  // From here on IsBuilt is false, and a build that resumes disposes instead of installing.
  isDestroyed = true;
}

}  // namespace tarnwell::core::ecs::destruction
