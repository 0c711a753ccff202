/*
 * Builds a flying debris object out of a small voxel grid. InitAsync takes the grid, waits for the
 * mesh and only then fits the collider and sets the mass, adding missing components through the
 * accessors. Destruction can fall into that wait, so cancellation and a check of the object's own
 * ref guard the code after it.
 */
#include "voxels/engine/default_dynamic_voxels_object.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "voxels/engine/jobs/mesh_generation_jobs_scheduler.h"
#include "voxels/engine/logged_task.h"

namespace quillast::voxel_engine {
namespace {

using engine::scene::Ref;

template <class T>
Ref<T> GetOrAdd(engine::scene::GameObject& go, Ref<T>& cached) {
  // The cached ref is tried first, then a component already on the object; one is added only when
  // both fail.
  if (!cached) cached = go.GetComponent<T>();
  if (!cached) cached = go.AddComponent<T>();
  return cached;
}

}  // namespace

// Only the base is copied; the component refs stay empty too, so the copy looks up its own
// components and not the source's.
DefaultDynamicVoxelsObject::DefaultDynamicVoxelsObject(const DefaultDynamicVoxelsObject& other)
    : engine::scene::Behaviour(other) {}

DefaultDynamicVoxelsObject::~DefaultDynamicVoxelsObject() = default;

Ref<engine::render::MeshRenderer> DefaultDynamicVoxelsObject::MeshRenderer() {
  return GetOrAdd(GetGameObject(), _meshRenderer);
}

Ref<engine::render::MeshFilter> DefaultDynamicVoxelsObject::MeshFilter() {
  return GetOrAdd(GetGameObject(), _meshFilter);
}

Ref<engine::physics::BoxCollider> DefaultDynamicVoxelsObject::Collider() {
  return GetOrAdd(GetGameObject(), _boxCollider);
}

Ref<engine::physics::Rigidbody> DefaultDynamicVoxelsObject::Rigidbody() {
  return GetOrAdd(GetGameObject(), _rigidBody);
}

void DefaultDynamicVoxelsObject::Start() {
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(&GetGameObject()), Lifetime);
}

void DefaultDynamicVoxelsObject::Init(NativeArray3d<int32_t> voxelsData) {
  RunLoggingFaults(InitAsync(std::move(voxelsData)));
}

engine::tasks::Task<> DefaultDynamicVoxelsObject::InitAsync(NativeArray3d<int32_t> voxelsData) {
  // After the wait this ref tells whether the object still exists; no member may be touched before
  // it is checked.
  const Ref<DefaultDynamicVoxelsObject> self(this);
  // A cancelled source stays cancelled, so each call gets a fresh one.
  _lifetimeCts.emplace();
  _data.Dispose();
  _data = std::move(voxelsData);
  if (!_meshGenerationJobsScheduler) {
    _meshGenerationJobsScheduler = std::make_shared<jobs::MeshGenerationJobsScheduler>();
  }
  // The local copy keeps the scheduler alive through the wait even if the object is destroyed.
  const std::shared_ptr<jobs::IMeshGenerationJobScheduler> scheduler = _meshGenerationJobsScheduler;
  std::shared_ptr<engine::render::Mesh> mesh =
      co_await scheduler->RunAsync(_data, _lifetimeCts->Token(), _dynamicMesh);
  if (!self) co_return;  // destroyed while the mesh was built; OnDestroy released everything
  _dynamicMesh = std::move(mesh);
  if (_isDestroyed) {
    Dispose();
    co_return;
  }
  if (!_dynamicMesh) co_return;
  MeshFilter()->SetSharedMesh(_dynamicMesh);
  const engine::render::Bounds bounds = _dynamicMesh->GetBounds();
  auto box = Collider();
  box->SetCenter(bounds.Center);
  box->SetSize(bounds.Size());
  Rigidbody()->SetMass(DefaultMass);
}

void DefaultDynamicVoxelsObject::Dispose() {
  if (_isDisposed) return;
  // The running build is told to stop before the grid it reads is released.
  if (_lifetimeCts) _lifetimeCts->Cancel();
  _data.Dispose();
  _dynamicMesh.reset();
  _isDisposed = true;
}

void DefaultDynamicVoxelsObject::OnDestroy() {
  _isDestroyed = true;
  Dispose();
}

}  // namespace quillast::voxel_engine
