/*
 * Turns requests to damage an entity into removed voxels, debris and damage events. Run first
 * expires old events, then drops or converts requests that protection or size rules settle, and
 * Damage starts the work for the rest and deletes them. The voxel work is asynchronous: the
 * coroutines keep a weak pointer to shared_ and test it after they resume, before they call back
 * into PlayDebris or RaiseAbstractDamageEvent. A request is thus gone from its entity while its
 * damage may still be under way.
 */
#include "voxels/destruction/apply_destruction_system.h"

#include <glm/common.hpp>
#include <vector>

#include "core/pooling/pooling_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/tasks/task.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "voxels/destruction/damage_data.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"
#include "voxels/engine/voxels_container.h"

namespace tarnwell::core::ecs::destruction {

namespace {

using quillast::voxel_engine::Allocator;
using quillast::voxel_engine::destructions::DestructableVoxels;
using quillast::voxel_engine::destructions::VoxelsFractureObject;
namespace ids = tarnwell::analytics;

// The point of the renderer's world bounds closest to `point`; the point itself without one.
glm::vec3 ClosestOnRenderer(const DestructableVoxels& voxels, const glm::vec3& point) {
  auto* container = voxels.GetVoxelsContainer();
  if (!container) return point;
  auto renderer = container->MeshRenderer();
  if (!renderer) return point;
  const auto bounds = renderer->GetBounds();
  // Moves a point outside the bounds to the nearest spot on them, so the damage sphere starts at
  // the object: x = 5 against bounds 0 to 2 becomes 2. A point already inside is unchanged.
  return glm::clamp(point, bounds.Min(), bounds.Max());
}

// The parameters are taken by value because the coroutine can outlive the caller's variables and
// the request's place in its pool.
engine::tasks::Task<> FractureDamage(std::weak_ptr<void> alive, ApplyDestructionSystem* system,
                                     engine::ecs::EcsPackedEntity damaged,
                                     engine::scene::Ref<VoxelsFractureObject> object,
                                     ApplyDestructionComp request) {
  auto data = co_await object->HitFetch(request.Point, request.Radius, request.Force);
  // The system is a raw pointer, so alive must be tested before it is used. The object is tested
  // as well, since it may be destroyed during the wait and its initial count is read below.
  if (!alive.expired() && !data.IsEmpty() && data.Voxels.Length() > 0 && object) {
    system->RaiseAbstractDamageEvent(damaged, request.DestructorEntity, data.Voxels.Length(),
                                     object->InitialVoxelsCount());
  }
  // Outside the test on purpose: the fetched data has to be released even when the system or the
  // object is gone.
  data.Dispose();
}

// Voxel grid to world: the container's transform draws the voxels, the object's own without one.
glm::mat4 GridToWorld(const DestructableVoxels& voxels) {
  if (const auto* container = voxels.GetVoxelsContainer()) {
    return container->GetTransform().LocalToWorldMatrix();
  }
  return voxels.GetTransform().LocalToWorldMatrix();
}

engine::tasks::Task<> SphereDamage(std::weak_ptr<void> alive, ApplyDestructionSystem* system,
                                   engine::ecs::EcsPackedEntity damaged,
                                   engine::scene::Ref<DestructableVoxels> voxels,
                                   ApplyDestructionComp request) {
  // The point and the matrix are worked out before the wait, because afterwards the object may
  // have moved or been destroyed.
  const glm::vec3 point = ClosestOnRenderer(*voxels, request.Point);
  const glm::mat4 gridToWorld = GridToWorld(*voxels);
  auto removed = co_await voxels->RunDamageJob(std::make_shared<DamageData>(point, request.Radius),
                                               Allocator::Persistent);
  // Debris needs only the removed voxels and the saved matrix, so it can play even if the object
  // has gone. It must run before Dispose, as the span refers to that data.
  if (!alive.expired()) system->PlayDebris(point, removed.AsSpan(), gridToWorld);
  // Read before Dispose, since the event below still needs the number.
  const auto count = static_cast<std::int32_t>(removed.Length());
  removed.Dispose();
  // The object is checked again because the event takes its initial voxel count; when nothing was
  // removed, no event is raised.
  if (alive.expired() || count <= 0 || !voxels) co_return;
  system->RaiseAbstractDamageEvent(damaged, request.DestructorEntity, count,
                                   voxels->InitialVoxelsCount());
}

}  // namespace

void ApplyDestructionSystem::Run(engine::ecs::EcsSystems&) {
  shared_->System = this;
  CleanEvents();
  // Comes before the size checks, so a protected entity can neither be given critical damage nor
  // be reported as a refused attempt.
  DropProtected();
  // Comes before the damage check: a request turned into critical damage is deleted here, so the
  // weaker rule no longer sees it.
  CheckDestructionRequirement();
  CheckDamageRequirement();
  Damage();
}

void ApplyDestructionSystem::Destroy(engine::ecs::EcsSystems&) {
  // The tasks hold only weak pointers, so this expires them: damage still in flight releases its
  // data and doesn't call back into the system.
  shared_.reset();
}

std::int32_t ApplyDestructionSystem::FrameNumber() const {
  return time_ ? static_cast<std::int32_t>(time_->FrameCount()) : 0;
}

void ApplyDestructionSystem::CleanEvents() {
  auto& events = events_.Pool<AbstractVoxelsDamageEventComp>();
  // An event stamped in frame 10 survives frame 11, as 10 < 10 is false, and goes in frame 12, as
  // 10 < 11 is true.
  const std::int32_t frame = FrameNumber();
  for (int entity : events_.Entities()) {
    // Damage completes where tasks resume, after the update group: its event must live through
    // the next frame's score run.
    if (events.Get(entity).AsyncEventDisposeFrame < frame - 1) events.Del(entity);
  }
}

void ApplyDestructionSystem::DropProtected() {
  auto& requests = ignored_.Pool<ApplyDestructionComp>();
  for (int entity : ignored_.Entities()) requests.Del(entity);
}

// Returns null when the destructor's entity is gone, has no size component or has no data. Neither
// size check acts on null, so such a request goes on as ordinary damage.
const float* ApplyDestructionSystem::DestructorSize(const ApplyDestructionComp& request) const {
  int destructor = -1;
  // Unpack fills in destructor, so it has to succeed before Has can use the number.
  if (!request.DestructorEntity.Unpack(world_, destructor) || !sizes_->Has(destructor))
    return nullptr;
  const auto* data = sizes_->Get(destructor).Data;
  return data ? &data->Size : nullptr;
}

void ApplyDestructionSystem::CheckDestructionRequirement() {
  auto& requests = destructionGated_.Pool<ApplyDestructionComp>();
  auto& requirements = destructionGated_.Pool<vulkrag::DestructionSizeRequirementComp>();
  auto& critical = world_->GetPool<ApplyCriticalDamageComp>();
  for (int entity : destructionGated_.Entities()) {
    const ApplyDestructionComp& request = requests.Get(entity);
    const float* size = DestructorSize(request);
    // An equal size is enough: with a requirement of 3, a destructor of size 3 deals critical
    // damage and one of 2.9 leaves the request as it is.
    if (!size || *size < requirements.Get(entity).Size) continue;
    // The request is a reference into the pool, so the damager must be copied out before Del.
    critical.Add(entity).Damager = request.DestructorEntity;
    requests.Del(entity);
  }
}

void ApplyDestructionSystem::CheckDamageRequirement() {
  auto& requests = damageGated_.Pool<ApplyDestructionComp>();
  auto& requirements = damageGated_.Pool<vulkrag::DamageSizeRequirementComp>();
  for (int entity : damageGated_.Entities()) {
    const float* size = DestructorSize(requests.Get(entity));
    // Only a known size below the requirement is refused; an equal one passes.
    if (!size || *size >= requirements.Get(entity).Size) continue;
    requests.Del(entity);
    SendRefusedAttempt();
  }
}

void ApplyDestructionSystem::SendRefusedAttempt() {
  if (!analytics_) return;
  // Picks the funnel step by whether the second attempt's start was already sent. Without
  // analytics data the attempt counts as the first.
  const bool second =
      analyticsData_ && analyticsData_->HasFunnelSentEvent(
                            ids::FunnelStepsConstantsInitialOnboarding::D0201Attempt2Start);
  analytics_->SendFunnelEvent(
      ids::EventsIds::Funnel, ids::FunnelsIds::InitialOnboarding,
      second ? ids::FunnelStepsConstantsInitialOnboarding::D0211AttemptDestroy
             : ids::FunnelStepsConstantsInitialOnboarding::D0109AttemptDestroy);
}

void ApplyDestructionSystem::Damage() {
  auto& requests = requests_.Pool<ApplyDestructionComp>();
  for (int entity : requests_.Entities()) {
    // A copy, because the steps below start tasks and add entities and components while the
    // request is still needed.
    const ApplyDestructionComp request = requests.Get(entity);
    // The three component checks are independent, so an entity that has several of these
    // components takes damage through each of them.
    if (fractures_->Has(entity)) {
      if (auto* object = fractures_->Get(entity).FractureObject.Get()) {
        MakeDamage(world_->PackEntity(entity), *object, request);
        resistances_->Add(world_->NewEntity()) = {request.DestructorEntity, request.Point};
        // Doesn't wait for the hit started above. If the last voxels go only when that task
        // finishes, the zero is noticed by a later request. The Has test avoids adding the
        // component twice.
        if (object->VoxelsCount() == 0 && !ignoreTargets_->Has(entity)) ignoreTargets_->Add(entity);
      }
    }
    if (cars_->Has(entity)) {
      if (auto* voxels = cars_->Get(entity).DestructibleVoxels.Get())
        MakeDamage(entity, *voxels, request);
    }
    if (destructibles_->Has(entity)) DamageDestructible(entity, request);
    requests.Del(entity);
  }
}

void ApplyDestructionSystem::DamageDestructible(int entity, const ApplyDestructionComp& request) {
  const DestructibleComp& destructible = destructibles_->Get(entity);
  // Frees the body so that physics can move the object once it has been hit; without a game object
  // or rigidbody the damage still goes ahead.
  if (gameObjects_->Has(entity)) {
    if (auto* go = gameObjects_->Get(entity).GameObject.Get()) {
      if (auto body = go->GetComponent<engine::physics::Rigidbody>()) {
        body->SetConstraints(engine::physics::RigidbodyConstraints::None);
        body->SetKinematic(false);
      }
    }
  }
  if (auto* voxels = destructible.DestructibleVoxels.Get()) MakeDamage(entity, *voxels, request);
  // The component's own time wins if it overrides the global one; without a config the time is 0
  // and no timed destruction is set.
  const float t = destructible.OverrideGlobal
                      ? destructible.DestroyOnDestructionTime
                      : (config_ ? config_->DestructiblesConfig.DestroyOnDestructionTime : 0.0f);
  // Only the first hit sets the timer. With a time of 5, another hit while it is pending doesn't
  // put it back to 5.
  if (t > 0 && !destroys_->Has(entity)) destroys_->Add(entity) = {true, t};
}

void ApplyDestructionSystem::MakeDamage(engine::ecs::EcsPackedEntity packedEntity,
                                        VoxelsFractureObject& voxelsFractureObject,
                                        const ApplyDestructionComp& applyComp) {
  // Nobody waits for the task. The object goes in as a Ref so that the task can notice its
  // destruction, and shared_ becomes a weak pointer so that pending damage doesn't keep it alive.
  FractureDamage(shared_, this, packedEntity,
                 engine::scene::Ref<VoxelsFractureObject>(&voxelsFractureObject), applyComp)
      .Forget();
}

// The entity is packed now, when the request is taken: its number may be reused by another object
// before the damage completes.
void ApplyDestructionSystem::MakeDamage(int entity, DestructableVoxels& destructibleVoxels,
                                        const ApplyDestructionComp& applyComp) {
  SphereDamage(shared_, this, world_->PackEntity(entity),
               engine::scene::Ref<DestructableVoxels>(&destructibleVoxels), applyComp)
      .Forget();
}

void ApplyDestructionSystem::PlayDebris(const glm::vec3& point,
                                        std::span<const quillast::voxel_engine::VoxelData> voxels,
                                        const glm::mat4& gridToWorld) {
  if (!config_) return;
  auto prefab = debrisPrefab_.Get(scene_.Value, config_->DestructionEffectPrefab);
  if (!prefab) return;
  // The quaternion is the identity, with w first; the voxels' own placement comes from
  // gridToWorld.
  auto effect = pooling::PoolingSystem::Pool(prefab, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!effect) return;
  // Counted only once an effect was obtained, so a missing config, prefab or instance leaves the
  // debris numbers unchanged.
  ++debrisPlays_;
  debrisInstances_.insert(effect->GetInstanceID());
  debrisParticles_ += effect->Play(voxels, gridToWorld);
}

void ApplyDestructionSystem::RaiseAbstractDamageEvent(engine::ecs::EcsPackedEntity damagedEntity,
                                                      engine::ecs::EcsPackedEntity damagerEntity,
                                                      std::int32_t voxelsDestoryed,
                                                      std::int32_t totalVoxels) {
  // Damage completing after its object's entity was deleted raises nothing.
  int damaged = -1;
  if (!damagedEntity.Unpack(world_, damaged)) return;
  // The event gets an entity of its own, so several hits on one object in a frame stay separate.
  // Its frame stamp is what CleanEvents tests.
  const int event = world_->NewEntity();
  world_->GetPool<AbstractVoxelsDamageEventComp>().Add(event) = {voxelsDestoryed, FrameNumber(),
                                                                 totalVoxels, damagedEntity};
  // The score goes to the damager, not to the damaged object, and sits on the same entity as the
  // event.
  world_->GetPool<vulkrag::ProcessScoreComp>().Add(event).ScoreOwner = damagerEntity;
}

}  // namespace tarnwell::core::ecs::destruction
