/*
 * Moves entities through death. A DieComp becomes a DeadComp, a dead car signals its player to
 * leave, and dead humans count down to a DestroyComp. Entities below the kill height lose their
 * health or, for the player, get a respawn request instead. The systems do not call each other:
 * they pass work on through component pools and the event bus.
 */
#include "gameplay/combat/death_systems.h"

#include <limits>

#include "core/common/frame_time.h"
#include "core/event_bus/bus_events.h"
#include "core/pooling/poolable_particles.h"
#include "core/pooling/pooling_system.h"
#include "engine/fx/particle_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/vehicles/car_theft_components.h"
#include "gameplay/vfx/feedback_components.h"
#include "presentation/audio/haptic_components.h"

namespace tarnwell::core::ecs::death {

namespace {

// onDie fires before the lists are walked. Switching on comes after switching off, so an object
// listed in both toDeactivate and toActivate ends up active. Empty references are skipped.
void RunActions(DieActionsComp& actions) {
  actions.onDie.Invoke();
  for (const auto& go : actions.toDeactivate) {
    if (go) go->SetActive(false);
  }
  for (const auto& go : actions.toActivate) {
    if (go) go->SetActive(true);
  }
  for (const auto& behaviour : actions.toDisable) {
    if (behaviour) behaviour->SetEnabled(false);
  }
  for (const auto& behaviour : actions.toEnable) {
    if (behaviour) behaviour->SetEnabled(true);
  }
}

}  // namespace

void DieSystem::Die() {
  // Clearing the event first limits it to one pass: raised below when the player dies, it is
  // dropped by the next Die call.
  eventBus_->DestroyEventSingleton<events::PlayerDeadEvent>();
  auto& actions = world_->GetPool<DieActionsComp>();
  auto& cars = world_->GetPool<car::CarComp>();
  auto& wrecks = world_->GetPool<vfx::DeadCarVfxComp>();
  for (int entity : dying_) {
    if (actions.Has(entity)) RunActions(actions.Get(entity));
    if (cars.Has(entity) && !wrecks.Has(entity)) wrecks.Add(entity);
    if (world_->GetPool<movement::AgentFollowComp>().Has(entity)) {
      world_->GetPool<movement::AgentStopFollowComp>().GetOrAdd(entity);
    }
    world_->GetPool<DeadComp>().Add(entity);
    ++deaths_;
    world_->GetPool<DieComp>().Del(entity);
    if (world_->GetPool<player::PlayerComp>().Has(entity)) {
      eventBus_->NewEventSingleton<events::PlayerDeadEvent>();
    }
  }
}

void DeadSystem::Run(engine::ecs::EcsSystems&) {
  auto& seats = passengers_.Pool<car::InCarComp>();
  for (int carEntity : deadCars_) {
    for (int player : passengers_) {
      // No seat is cleared here, so the event and a new haptic entity are made on each run until
      // InCarComp goes or names another car.
      if (seats.Get(player).CarEntity != carEntity) continue;
      eventBus_->NewEventSingleton<events::LeaveCarEvent>();
      auto& haptic = world_->GetPool<haptic::HapticComp>().Add(world_->NewEntity());
      if (config_) haptic.Haptic = config_->HapticConfig.CarHaptic.ExplosionPreset;
    }
  }
}

void CorpseSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "CorpseSystem");
  const float delay = config_ ? config_->NpcCorpseDelayTime : 10.0f;
  // dead_ excludes CorpseComp, so later runs do not restart the delay. With the fallback of 10 and
  // frames of 0.02 s, a corpse lasts about 500 frames.
  for (int entity : dead_) world_->GetPool<CorpseComp>().Add(entity).Delay = delay;
  auto& corpses = corpses_.Pool<CorpseComp>();
  for (int entity : corpses_) {
    CorpseComp& corpse = corpses.Get(entity);
    corpse.Delay -= dt;
    if (corpse.Delay > 0.0f) continue;
    // The mark takes the entity out of corpses_, so it expires once. The corpse goes even if no
    // effect can be played.
    world_->GetPool<common::DestroyComp>().Add(entity);
    const auto& transform = corpses_.Pool<common::GameObjectComp>().Get(entity).Transform;
    if (transform) PlayDisappearEffect(transform->Position());
  }
}

void CorpseSystem::PlayDisappearEffect(const glm::vec3& at) {
  if (!scene_ || !config_ || config_->CorpseDisappearEffectPrefab.empty()) return;
  auto effect = pooling::PoolingSystem::Pool<pooling::PoolableParticles>(
      *scene_, config_->CorpseDisappearEffectPrefab);
  if (!effect) return;
  effect->GetTransform().SetPosition(at);
  if (auto particles = effect->ParticleSystem()) particles->Play();
}

float UnderworldDeathSystem::Height(const common::GameObjectComp& object) {
  // An object with no transform counts as height 0, above both limits, so it is neither doomed nor
  // destroyed.
  return object.Transform ? object.Transform->Position().y : 0.0f;
}

void UnderworldDeathSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "UnderworldDeathSystem");
  auto& objects = living_.Pool<common::GameObjectComp>();
  auto& timers = world_->GetPool<UndergroundDeathTimerComp>();
  for (int entity : living_) {
    if (Height(objects.Get(entity)) >= KillLevel) continue;
    if (!timers.Has(entity)) {
      // The first frame below only starts the clock. With frames of 0.5 s the timer reads 2.0,
      // 1.5, 1.0, 0.5, 0.0, and the fifth frame acts, since zero counts as expired.
      timers.Add(entity).Timer = UndergroundTimer;
      continue;
    }
    float& timer = timers.Get(entity).Timer;
    timer -= dt;
    if (timer > 0.0f) continue;
    if (world_->GetPool<player::PlayerComp>().Has(entity)) {
      DoomedPlayer(entity);
    } else {
      Doomed(entity);
    }
  }
  // Climbing back to the kill height drops the timer, so the next fall gets the full grace time.
  // An expired timer stays while the entity is still below.
  for (int entity : timers_) {
    if (Height(timers_.Pool<common::GameObjectComp>().Get(entity)) >= KillLevel) timers.Del(entity);
  }
  for (int entity : props_) {
    if (Height(props_.Pool<common::GameObjectComp>().Get(entity)) < DestroyLevel) {
      world_->GetPool<common::DestroyComp>().Add(entity);
    }
  }
}

// The player keeps its health here. This can run on many frames in a row, so an existing respawn
// request or position is kept, not overwritten.
void UnderworldDeathSystem::DoomedPlayer(int entity) {
  eventBus_->NewEventSingleton<events::LeaveCarEvent>();
  auto& ragdolls = world_->GetPool<rag_doll::ActiveRagDollComp>();
  if (ragdolls.Has(entity)) ragdolls.Get(entity).Time = 0.0f;
  auto& respawns = world_->GetPool<player::RespawnPlayerComp>();
  if (!respawns.Has(entity)) respawns.Add(entity) = {player::RespawnType::Resurrect, 2.0f};
  auto& positions = world_->GetPool<player::ResurrectPosition>();
  if (positions.Has(entity)) return;
  const auto& transform = living_.Pool<common::GameObjectComp>().Get(entity).Transform;
  if (!transform) return;
  engine::nav::NavMeshHit hit;
  // The search distance is infinite because the player may have fallen far from the mesh. If
  // nothing is found, no position is stored.
  if (engine::nav::NavMesh::SamplePosition(transform->Position(), &hit,
                                           std::numeric_limits<float>::infinity(), -1)) {
    positions.Add(entity).Position = hit.position;
  }
}

void UnderworldDeathSystem::Doomed(int entity) {
  health::HealthComp& health = living_.Pool<health::HealthComp>().Get(entity);
  auto& last = world_->GetPool<damage::LastDamageComp>().GetOrAdd(entity);
  // Read before health is cleared: with 40 left, the record says 40 damage from the world and
  // health becomes 0. No DieComp is added here.
  last.Damage = health.Health;
  last.Reason = damage::EDamageReasonType::World;
  health.Health = 0.0f;
  if (world_->GetPool<car::CarComp>().Has(entity)) {
    world_->GetPool<car::theft::BlockedCarComp>().GetOrAdd(entity).Time = 999.0f;
  }
}

}  // namespace tarnwell::core::ecs::death
