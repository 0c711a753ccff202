/*
 * Carves spheres out of a voxel container, tracks how many voxels are left and collapses the
 * object once enough are gone. Both damage paths convert the hit to cells, carve, correct the
 * cached count, rebuild the mesh and end in HandleDamage, which raises the events and decides on
 * the collapse. Recover undoes the collapse and reloads the voxels. The root class gathers the
 * destructibles below it and waits until their containers are initialized. Code that resumes after
 * a wait checks a cancellation token first where the object may be gone.
 */
#include "voxels/engine/destruction/destructable_voxels.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"  // completes the cores that AddComponent needs
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/destruction/cell_math.h"
#include "voxels/engine/destruction/damage_event_data.h"
#include "voxels/engine/destructions/jobs/damage_voxels_job.h"
#include "voxels/engine/destructions/voxels_damage_jobs_scheduler.h"
#include "voxels/engine/voxel_engine_config.h"
#include "voxels/engine/voxels_container.h"

namespace quillast::voxel_engine::destructions {

using engine::scene::Ref;

DestructableVoxels::DestructableVoxels() = default;

// A copy is a new, unstarted destructible with the same editor settings.
DestructableVoxels::DestructableVoxels(const DestructableVoxels& other)
    : engine::scene::Behaviour(other),
      voxelsContainer(other.voxelsContainer),
      makePhysicalOnCollapse(other.makePhysicalOnCollapse),
      collapsePercentsThresh(other.collapsePercentsThresh),
      interpolation(other.interpolation),
      destructionCollider(other.destructionCollider) {}

DestructableVoxels::~DestructableVoxels() {
  _lifetimeCts.Cancel();
}

void DestructableVoxels::Start() {
  // This count is the baseline of the later collapse checks; Recover does not take it again.
  _initialVoxelsCount = VoxelsCount();
  RecalculateDestructionThresh();
  _isInitialized = true;
}

void DestructableVoxels::OnDestroy() {
  _lifetimeCts.Cancel();
}

void DestructableVoxels::SetCollapsePercentsThresh(float percent) {
  collapsePercentsThresh = percent < 0.0f ? 0.0f : (percent > 100.0f ? 100.0f : percent);
  // Before Start there is no baseline to take a percentage of, so Start computes the threshold
  // itself.
  if (_isInitialized) RecalculateDestructionThresh();
}

void DestructableVoxels::RecalculateDestructionThresh() {
  const float product = collapsePercentsThresh * static_cast<float>(_initialVoxelsCount);
  // The fraction is cut off: 12.9 becomes 12, and the twelfth lost voxel collapses the object. At
  // 0 percent the first handled damage does, even if it removed nothing.
  _destructionVoxelsCountThresh = ToCellInt(product / PercentMultiplier);
}

int32_t DestructableVoxels::VoxelsCount() {
  // A negative count means unknown. The container is then counted once, and later carves adjust
  // the cached number.
  if (_voxelsCount < 0) {
    VoxelsContainer* container = voxelsContainer.Get();
    _voxelsCount = container ? container->VoxelsCount() : 0;
  }
  return _voxelsCount;
}

// Radius and point arrive in world units. A radius of 0.25 at scale 0.1 is 2.5 cells, rounded up
// to 3; a local point (3.7, 2.0, 5.9) falls into cell (3, 2, 5). Only the x scale is used for the
// radius, so the container is taken as evenly scaled.
void DestructableVoxels::ToCells(const IDamageData& damageData, int32_t& radius,
                                 glm::ivec3& centre) const {
  const engine::scene::Transform& t = voxelsContainer->GetTransform();
  // A radius that is not finite gives the most negative cell radius: nothing is carved.
  radius = CellRadius(damageData.Radius(), t.LossyScale().x);
  centre = ToCell(t.InverseTransformPoint(damageData.WorldPoint()));
}

void DestructableVoxels::AfterCarve(int32_t removed) {
  // A valid cache goes down by what was removed; an invalid one is counted again, and that
  // count already excludes the removed voxels.
  if (_voxelsCount >= 0) {
    _voxelsCount -= removed;
  } else {
    _voxelsCount = voxelsContainer->VoxelsCount();
  }
}

engine::tasks::Task<engine::jobs::NativeList<VoxelData>> DestructableVoxels::RunDamageJob(
    std::shared_ptr<const IDamageData> damageData, Allocator allocator) {
  int32_t radius = 0;
  glm::ivec3 centre{0};
  ToCells(*damageData, radius, centre);
  if (!_damageJobsScheduler) _damageJobsScheduler = std::make_shared<VoxelsDamageJobsScheduler>();
  // Local copies of the scheduler, the token and the container ref outlast the waits, even when
  // this object does not.
  const std::shared_ptr<VoxelsDamageJobsScheduler> scheduler = _damageJobsScheduler;
  const engine::tasks::CancellationToken alive = _lifetimeCts.Token();
  Ref<VoxelsContainer> container = voxelsContainer;
  // The carve is complete when Run returns.
  engine::tasks::Task<engine::jobs::NativeList<VoxelData>> carve =
      scheduler->Run(container->Data, radius, centre, allocator);
  engine::jobs::NativeList<VoxelData> removed = co_await carve;
  // Corrected before the mesh wait, so damage that arrives meanwhile works with the right count.
  AfterCarve(removed.Length());
  co_await container->RebuildMesh(false);
  // The destructible may be gone by now; the list still belongs to the caller.
  if (alive.IsCancellationRequested()) co_return removed;
  HandleDamage(std::move(damageData));
  co_return removed;
}

// The synchronous path: the voxels are gone and the list is filled when it returns. The mesh
// rebuild is not awaited, so handlers may run while the old mesh is still shown, unlike in
// RunDamageJob.
void DestructableVoxels::Damage(std::shared_ptr<const IDamageData> damageData,
                                engine::jobs::NativeList<VoxelData>& damagedVoxels) {
  int32_t radius = 0;
  glm::ivec3 centre{0};
  ToCells(*damageData, radius, centre);
  std::vector<VoxelData> removed;
  jobs::CarveSphere(voxelsContainer->Data, radius, centre, removed);
  damagedVoxels.AddRange(removed);
  AfterCarve(static_cast<int32_t>(removed.size()));
  voxelsContainer->RebuildMesh(false).Forget();
  HandleDamage(std::move(damageData));
}

void DestructableVoxels::HandleDamage(std::shared_ptr<const IDamageData> damageData) {
  // A collapsed object can still lose voxels, but it raises no more events and does not collapse
  // twice.
  if (_isCollapsed) return;
  // Decided before the Damaged handlers run, so a handler that changes the count does not alter
  // this decision.
  const bool needCollapse = CheckIfNeedCollapse();
  Damaged.Invoke(DamageEventData(this, std::move(damageData)));
  // Collapse raises IntegrityChanged itself, hence the else: listeners hear of one hit once.
  if (needCollapse) {
    Collapse();
  } else {
    IntegrityChanged.Invoke(*this);
  }
}

bool DestructableVoxels::CheckIfNeedCollapse() {
  // With 1000 voxels at the start and a threshold of 600, the object holds at 401 left (599 lost)
  // and collapses at 400.
  return _initialVoxelsCount - VoxelsCount() >= _destructionVoxelsCountThresh;
}

void DestructableVoxels::Collapse() {
  if (_isCollapsed) return;
  // The body is set up before the flag and the event, so listeners of IntegrityChanged find the
  // object collapsed and already physical.
  if (makePhysicalOnCollapse) MakePhysical();
  _isCollapsed = true;
  IntegrityChanged.Invoke(*this);
}

void DestructableVoxels::MakePhysical() {
  engine::scene::Transform& self = GetTransform();
  // The part moves up to the root's own parent, so that it no longer follows the root when it
  // falls.
  if (Ref<DestructableVoxelsRoot> root = GetComponentInParent<DestructableVoxelsRoot>(true)) {
    self.SetParent(root->GetTransform().Parent(), true);
  }

  if (destructionCollider == DestructionColliderType::Box) {
    // The box replaces the mesh collider; with both active the part would collide with two shapes.
    // Recover switches the mesh collider on again.
    voxelsContainer->SetMeshColliderActive(false);
    Ref<engine::physics::BoxCollider> box =
        GetGameObject().AddComponent<engine::physics::BoxCollider>();
    const std::shared_ptr<engine::render::Mesh>& mesh = voxelsContainer->DynamicMesh();
    const engine::render::Bounds bounds = mesh ? mesh->GetBounds() : engine::render::Bounds{};
    box->SetCenter(bounds.Center);
    box->SetSize(bounds.Size());
    _addedBoxCollider = box;
  } else if (voxelsContainer->MeshCollider()) {
    // The physics collider behind the container's mesh collider is made convex.
    if (Ref<engine::physics::MeshCollider> mesh =
            voxelsContainer->GetGameObject().GetComponent<engine::physics::MeshCollider>()) {
      mesh->SetConvex(true);
    }
  }

  // A body the object already had is reused: it keeps its interpolation and solver settings and
  // gets no spin, only the new mass.
  if (!_rigidbody) _rigidbody = GetComponent<engine::physics::Rigidbody>();
  if (!_rigidbody) {
    _rigidbody = GetGameObject().AddComponent<engine::physics::Rigidbody>();
    // Remembered apart from _rigidbody, so that Recover can tell an added body from one that was
    // there before.
    _addedRigidbody = _rigidbody;
    _rigidbody->SetInterpolation(interpolation);
    _rigidbody->SetSolverIterations(VoxelEngineConfig::FracturesSolverDefaultIterations());
    engine::scene::Random& random = GetWorld().GetRandom();
    const glm::vec3 direction = random.InsideUnitSphere();
    const float size = random.Range(CollapseTorqueMinMax.x, CollapseTorqueMinMax.y);
    // Acceleration mode ignores mass, so the spin does not depend on the mass, which is set only
    // afterwards.
    _rigidbody->AddTorque(direction * size, engine::physics::ForceMode::Acceleration);
  }
  // The mass follows the voxels still standing, not the initial count.
  _rigidbody->SetMass(VoxelEngineConfig::DefaultVoxelMass() * static_cast<float>(VoxelsCount()));
  _rigidbody->WakeUp();
}

void DestructableVoxels::Recover() {
  RecoverAsync().Forget();
}

engine::tasks::Task<> DestructableVoxels::RecoverAsync() {
  if (_isCollapsed && makePhysicalOnCollapse) {
    // Only what MakePhysical added goes: a body or box the object had before (a car's) stays.
    if (Ref<engine::physics::Rigidbody> body = _addedRigidbody) {
      // Made kinematic first, so physics stops moving it while it is being removed.
      body->SetKinematic(true);
      engine::scene::Object::Destroy(body);
      // Cleared so that the next collapse does not hold on to the removed body.
      if (_rigidbody == body) _rigidbody = nullptr;
      _addedRigidbody = nullptr;
    }
    if (destructionCollider == DestructionColliderType::Box) {
      if (Ref<engine::physics::BoxCollider> box = _addedBoxCollider) {
        engine::scene::Object::Destroy(box);
        _addedBoxCollider = nullptr;
      }
      voxelsContainer->SetMeshColliderActive(true);
    }
  }
  // Taken before the wait, because afterwards `this` may be gone and only the token can be asked.
  const engine::tasks::CancellationToken alive = _lifetimeCts.Token();
  Ref<VoxelsContainer> container = voxelsContainer;
  co_await container->Reload();
  if (alive.IsCancellationRequested()) co_return;
  // Cleared only after the reload: until then a hit still counts as one on a collapsed object and
  // raises no events.
  _isCollapsed = false;
  // The reloaded grid differs from the carved one, so the old count is dropped and taken anew on
  // demand.
  _voxelsCount = -1;
  IntegrityChanged.Invoke(*this);
}

// For changes made to the voxels outside the damage paths: it forces a recount and tells
// listeners, without a Damaged event or a collapse check.
void DestructableVoxels::MarkDirty() {
  _voxelsCount = -1;
  IntegrityChanged.Invoke(*this);
}

const std::vector<Ref<DestructableVoxels>>& DestructableVoxelsRoot::GetDestructableVoxels() {
  // Gathered once. Children added later are not in the list, and destroyed ones remain as empty
  // refs that callers must skip.
  if (!_gathered) {
    _destructableVoxels = GetGameObject().GetComponentsInChildren<DestructableVoxels>(false);
    _gathered = true;
  }
  return _destructableVoxels;
}

void DestructableVoxelsRoot::Start() {
  InitAsync(_lifetimeCts.Token()).Forget();
}

void DestructableVoxelsRoot::OnDestroy() {
  _lifetimeCts.Cancel();
}

engine::tasks::Task<> DestructableVoxelsRoot::InitAsync(engine::tasks::CancellationToken token) {
  while (!_isInitialized) {
    bool loaded = true;
    for (const Ref<DestructableVoxels>& part : GetDestructableVoxels()) {
      if (!part) continue;
      VoxelsContainer* container = part->GetVoxelsContainer();
      // One container that is not ready ends the pass until the next frame. Destroyed parts and
      // parts without a container do not hold up the root, and a root with no parts is ready at
      // once.
      if (container && !container->IsInitialized()) {
        loaded = false;
        break;
      }
    }
    if (loaded) {
      _isInitialized = true;
      break;
    }
    co_await engine::tasks::NextFrame(token);
  }
}

}  // namespace quillast::voxel_engine::destructions
