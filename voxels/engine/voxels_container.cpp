/*
 * Owns a voxel grid and keeps a render mesh and a collider in step with it. Start decodes the
 * asset into Data, RebuildMesh has a scheduler turn the grid into a mesh, and the collider then
 * follows, either at once or after a cool-down that merges several rebuilds. The coroutines hold a
 * Ref to the container and test it after waiting, since the object may be destroyed in between.
 * Bake jobs are chained through one shared job handle, and a set _colliderUpdateCts means that a
 * delayed update is pending.
 */
#include "voxels/engine/voxels_container.h"

#include <algorithm>

#include "engine/jobs/job_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/jobs/mesh_generation_jobs_scheduler.h"
#include "voxels/engine/logged_task.h"
#include "voxels/engine/native_array3d_serializer.h"
#include "voxels/engine/physics_mesh_collider_port.h"
#include "voxels/engine/voxel_engine_config.h"

namespace quillast::voxel_engine {
namespace {

using engine::scene::Ref;
using MeshPtr = std::shared_ptr<engine::render::Mesh>;

bool HasVertices(const MeshPtr& mesh) {
  return mesh && mesh->VertexCount() > 0;
}

// Frees a grid one frame after its owner is gone, so a job that was handed it this frame is done.
engine::tasks::Task<> ReleaseNextFrame(NativeArray3d<int32_t> grid) {
  co_await engine::tasks::NextFrame();
  grid.Dispose();
}

// Held by shared pointer from both the job and its waiter, so the job can still write its result
// after the waiter has given up.
struct BakeResult {
  IVoxelsMeshCollider::BakedData data;
};

}  // namespace

// The grid and the mesh are not copied; the copy decodes its own from Asset in Start. A wrapped
// physics collider gets a new port around the same collider.
VoxelsContainer::VoxelsContainer(const VoxelsContainer& other)
    : engine::scene::Behaviour(other),
      Asset(other.Asset),
      updateMeshFilterOnStart(other.updateMeshFilterOnStart),
      useBakeJob(other.useBakeJob),
      isColliderDisabled(other.isColliderDisabled),
      _meshCollider(other._meshCollider) {
  if (other._physicsCollider) SetMeshCollider(other._physicsCollider->Collider());
}

// A port component takes precedence over the wrapped physics collider. The wrapper can outlive the
// collider it wraps, hence the IsAlive test.
IVoxelsMeshCollider* VoxelsContainer::MeshCollider() const {
  if (IVoxelsMeshCollider* port = _meshCollider.Get()) return port;
  return _physicsCollider && _physicsCollider->IsAlive() ? _physicsCollider.get() : nullptr;
}

void VoxelsContainer::SetMeshCollider(Ref<engine::physics::MeshCollider> collider) {
  _physicsCollider =
      collider ? std::make_shared<PhysicsMeshColliderPort>(std::move(collider)) : nullptr;
}

VoxelsContainer::~VoxelsContainer() = default;

void VoxelsContainer::Detach(engine::tasks::Task<> task) {
  RunLoggingFaults(std::move(task));
}

// Looks the component up again as long as the cached ref is empty, so a renderer added later is
// still found.
Ref<engine::render::MeshRenderer> VoxelsContainer::MeshRenderer() {
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::render::MeshRenderer>();
  return _meshRenderer;
}

Ref<engine::render::MeshFilter> VoxelsContainer::MeshFilter() {
  if (!_meshFilter) _meshFilter = GetComponent<engine::render::MeshFilter>();
  return _meshFilter;
}

int VoxelsContainer::VoxelsCount() const {
  if (!Data.IsCreated()) return 0;
  const int32_t* cells = Data.Data();
  const int n = Data.Length();
  int count = 0;
  // Compares with zero, not for greater than zero: a voxel with red 128 or more has the top bit
  // set and is a negative number. Cells 0, 5, 0, -7 count as 2.
  for (int i = 0; i < n; ++i) count += cells[i] != 0;
  return count;
}

bool VoxelsContainer::IsVoxelInner(int x, int y, int z) const {
  if (!Data.IsCoordsValid(x, y, z)) return false;
  // Border cells lack a neighbour inside the grid, so they are ruled out before the six reads
  // below. In a 3x3x3 grid only (1, 1, 1) can be inner.
  if (x == 0 || y == 0 || z == 0 || x == Data.SizeX() - 1 || y == Data.SizeY() - 1 ||
      z == Data.SizeZ() - 1) {
    return false;
  }
  return Data(x - 1, y, z) != 0 && Data(x + 1, y, z) != 0 && Data(x, y - 1, z) != 0 &&
         Data(x, y + 1, z) != 0 && Data(x, y, z - 1) != 0 && Data(x, y, z + 1) != 0;
}

std::vector<uint8_t> VoxelsContainer::Serialize() const {
  return NativeArray3dSerializer::Serialize(Data, true);
}

void VoxelsContainer::Start() {
  Detach(StartAsync());
}

engine::tasks::Task<> VoxelsContainer::StartAsync() {
  // Created before Deserialize, because RebuildMesh takes its token from here.
  _lifeTimeCts.emplace();
  const Ref<VoxelsContainer> self(this);
  std::optional<std::span<const uint8_t>> bytes;
  if (Asset) bytes = std::span<const uint8_t>(Asset->Bytes());
  co_await Deserialize(bytes, updateMeshFilterOnStart);
  if (!self) co_return;
  // Also reached without an asset, when Deserialize returns at once and the grid stays as it was.
  isInitialized_ = true;
}

engine::tasks::Task<> VoxelsContainer::Deserialize(std::optional<std::span<const uint8_t>> bytes,
                                                   bool rebuildMesh) {
  if (!bytes) co_return;
  const Ref<VoxelsContainer> self(this);
  // Decoded before the old grid is disposed, so a decoder that throws leaves the present grid in
  // place.
  NativeArray3d<int32_t> grid = NativeArray3dSerializer::Deserialize(*bytes);
  Data.Dispose();
  Data = std::move(grid);
  if (rebuildMesh) co_await RebuildMesh(true);
  (void)self;
}

// Builds the mesh whatever updateMeshFilterOnStart says, as that setting concerns Start alone.
engine::tasks::Task<> VoxelsContainer::Reload() {
  std::optional<std::span<const uint8_t>> bytes;
  if (Asset) bytes = std::span<const uint8_t>(Asset->Bytes());
  co_await Deserialize(bytes, true);
}

engine::tasks::Task<> VoxelsContainer::RebuildMesh(bool forceUpdateCollider) {
  if (!_meshGenerationJobsScheduler) {
    _meshGenerationJobsScheduler = std::make_shared<jobs::MeshGenerationJobsScheduler>();
  }
  const Ref<VoxelsContainer> self(this);
  // The scheduler outlives this object while its run is in flight.
  const std::shared_ptr<jobs::IMeshGenerationJobScheduler> scheduler = _meshGenerationJobsScheduler;
  // Before Start there is no lifetime source, so such a rebuild runs without cancellation.
  const engine::tasks::CancellationToken token =
      _lifeTimeCts ? _lifeTimeCts->Token() : engine::tasks::CancellationToken::None();
  MeshPtr mesh = co_await scheduler->RunAsync(Data, token, _dynamicMesh);
  if (!self) co_return;  // destroyed while the mesh was built
  _dynamicMesh = std::move(mesh);
  // OnDestroy may have run while the object itself still exists, which the ref test above does not
  // show.
  if (_isDestroyed) co_return;
  if (auto filter = MeshFilter()) filter->SetSharedMesh(_dynamicMesh);
  if (isColliderDisabled) co_return;
  FindMeshCollider();
  // Detached, so whoever awaits RebuildMesh does not also wait for the collider's cool-down.
  if (MeshCollider()) Detach(UpdateCollider(forceUpdateCollider));
}

void VoxelsContainer::FindMeshCollider() {
  if (MeshCollider()) return;
  _meshCollider = GetComponent<IVoxelsMeshCollider>();
  if (!_meshCollider) SetMeshCollider(GetComponent<engine::physics::MeshCollider>());
}

void VoxelsContainer::ApplyToCollider(const MeshPtr& mesh, IVoxelsMeshCollider::BakedData baked) {
  IVoxelsMeshCollider* collider = MeshCollider();
  if (!collider) return;
  // Read before the mesh and the enabled state are set and written back after them, so neither
  // step can change the setting.
  const bool providesContacts = collider->ProvidesContacts();
  collider->SetSharedMesh(mesh, std::move(baked));
  collider->SetColliderEnabled(true);
  collider->SetProvidesContacts(providesContacts);
}

engine::tasks::Task<> VoxelsContainer::UpdateCollider(bool forceUpdateCollider) {
  if (forceUpdateCollider) {
    UpdateColliderNow();
    co_return;
  }
  if (_colliderUpdateCts) co_return;  // the pending update applies whatever mesh is current then
  _colliderUpdateCts.emplace();
  co_await UpdateColliderAsync(_colliderUpdateCts->Token());
}

// Replaces a pending delayed update, which would only apply the mesh again. An empty mesh switches
// the collider off instead of being assigned.
void VoxelsContainer::UpdateColliderNow() {
  if (_colliderUpdateCts) {
    _colliderUpdateCts->Cancel();
    _colliderUpdateCts.reset();
  }
  IVoxelsMeshCollider* collider = MeshCollider();
  if (!collider) return;
  if (!HasVertices(_dynamicMesh)) {
    collider->SetColliderEnabled(false);
    return;
  }
  IVoxelsMeshCollider::BakedData baked;
  if (useBakeJob) {
    auto result = std::make_shared<BakeResult>();
    auto work = collider->BakeWork(*_dynamicMesh, collider->Convex());
    // The previous handle is passed as a dependency, so bakes run one after another. Complete then
    // blocks the calling thread until this one is done.
    _bakeMeshJobHandle = engine::jobs::JobSystem::Instance().Schedule(
        [work = std::move(work), result]() { result->data = work(); }, _bakeMeshJobHandle);
    _bakeMeshJobHandle.Complete();
    baked = result->data;
  }
  ApplyToCollider(_dynamicMesh, std::move(baked));
}

engine::tasks::Task<> VoxelsContainer::UpdateColliderAsync(engine::tasks::CancellationToken token) {
  const Ref<VoxelsContainer> self(this);
  // Real time, so the game's time scale does not stretch the cool-down.
  try {
    co_await engine::tasks::DelayUnscaled(VoxelEngineConfig::ColliderUpdateCooldown(), token);
  } catch (const engine::tasks::OperationCanceled&) {
    co_return;
  }
  // The collider may have been disabled or the update superseded during the cool-down.
  if (!self || token.IsCancellationRequested() || isColliderDisabled) co_return;
  auto filter = MeshFilter();
  // Read after the wait, so the newest mesh is used: with a cool-down of 0.2 s, meshes set at 0,
  // 0.05 and 0.1 s lead to one collider update at about 0.2 s, with the third.
  MeshPtr mesh = filter ? filter->SharedMesh() : nullptr;
  if (HasVertices(mesh)) {
    IVoxelsMeshCollider::BakedData baked;
    if (IVoxelsMeshCollider* collider = MeshCollider(); useBakeJob && collider) {
      auto result = std::make_shared<BakeResult>();
      auto work = collider->BakeWork(*mesh, collider->Convex());
      const engine::jobs::JobHandle handle = engine::jobs::JobSystem::Instance().Schedule(
          [work = std::move(work), result]() { result->data = work(); }, _bakeMeshJobHandle);
      _bakeMeshJobHandle = handle;
      // Polls once per frame instead of blocking as UpdateColliderNow does, and gives up if the
      // owner is gone or a forced update has cancelled this one.
      while (!handle.IsCompleted()) {
        co_await engine::tasks::NextFrame();
        if (!self || token.IsCancellationRequested()) co_return;
      }
      handle.Complete();
      baked = result->data;
    }
    if (isColliderDisabled) co_return;
    ApplyToCollider(mesh, std::move(baked));
  } else if (IVoxelsMeshCollider* collider = MeshCollider()) {
    collider->SetColliderEnabled(false);
  }
  // Clearing the source ends the pending state, so the next unforced UpdateCollider starts a new
  // cool-down.
  if (_colliderUpdateCts) {
    _colliderUpdateCts->Cancel();
    _colliderUpdateCts.reset();
  }
}

void VoxelsContainer::SetMeshColliderActive(bool active) {
  // Set before anything else, so a delayed update that resumes later sees it and leaves the
  // collider alone.
  isColliderDisabled = !active;
  IVoxelsMeshCollider* collider = MeshCollider();
  if (!collider) return;
  collider->SetColliderEnabled(active);
  if (!active) {
    collider->SetSharedMesh(nullptr, nullptr);
  } else {
    // Switching off dropped the collider's mesh, so the current one is applied again at once; if
    // it has no vertices, the collider is disabled again.
    Detach(UpdateCollider(true));
  }
}

void VoxelsContainer::OnDestroy() {
  // The grid is handed to the release coroutine before Data is cleared, since afterwards this
  // object no longer refers to it.
  if (Data.IsCreated()) ReleaseNextFrame(Data).Forget();
  Data = {};
  _dynamicMesh.reset();
  // Tells a rebuild that resumes after this point not to touch the mesh filter or the collider.
  _isDestroyed = true;
  if (_colliderUpdateCts) {
    _colliderUpdateCts->Cancel();
    _colliderUpdateCts.reset();
  }
  if (_lifeTimeCts) {
    _lifeTimeCts->Cancel();
    _lifeTimeCts.reset();
  }
}

}  // namespace quillast::voxel_engine
