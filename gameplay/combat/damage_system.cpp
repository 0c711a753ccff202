/*
 * Turns collisions into lost health and lost health into reactions. DamageSystem writes a
 * DealDamageSelfRequest on the victim of a valid hit, with effects, push and a DamageEvent, then
 * subtracts the requests from health in the same run. DamageAgroSystem reads the DamageEvents from
 * the bus and makes the taker panic or turn on the dealer's side until a timer runs out. The bus
 * is the only tie between the two, so other sources of DamageEvent provoke the same reactions.
 */
#include "gameplay/combat/damage_system.h"

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"
#include "core/mono_links/mono_entity.h"
#include "core/physics/ecs_physics_extensions.h"
#include "core/pooling/poolable_particles.h"
#include "core/pooling/pooling_system.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/npc/panic_components.h"

namespace tarnwell::core::ecs::damage {

namespace {

using physics::events::OnCollisionEnterEvent;

glm::vec3 PositionOf(const mono_links::MonoEntity& mono) {
  return mono.GetGameObject().GetTransform().Position();
}

// On failure out is left untouched, so callers must either test the result or start with a usable
// value.
bool PositionOf(engine::ecs::EcsWorld& world, int entity, glm::vec3& out) {
  auto& objects = world.GetPool<common::GameObjectComp>();
  if (!objects.Has(entity) || !objects.Get(entity).Transform) return false;
  out = objects.Get(entity).Transform->Position();
  return true;
}

// A reused object is bound to a fresh entity: the one it had carries its last use's records.
void Rebind(engine::ecs::EcsWorld& world, mono_links::MonoEntity& mono) {
  if (mono.Made()) {
    // The old entity is deleted only if its packed handle still resolves to the id the object
    // holds. A bare id could by now belong to something else.
    int old = -1;
    if (mono.PackedEntity().Unpack(world, old) && old == mono.Entity()) world.DelEntity(old);
    mono.Destroyed();
  }
  mono.AutoMake(world);
}

}  // namespace

void DamageSystem::Run(engine::ecs::EcsSystems&) {
  auto& events = enters_.Pool<OnCollisionEnterEvent>();
  for (int e : enters_) OnEnter(events.Get(e));
  // Requests are applied after all collisions have been read, so a hit costs health in the frame
  // in which it is detected.
  PrecessRequests();
}

// The sender is the object that deals damage and the collider is what it struck. Against something
// without health only bullets react: they leave their effect, and go if removeOnDamage is set.
void DamageSystem::OnEnter(const OnCollisionEnterEvent& event) {
  if (!physics::EcsPhysicsExtensions::IsValid(event)) return;
  const int sender = event.SenderMonoEntity->Entity();
  const int other = event.ColliderMonoEntity->Entity();
  if (!world_->GetPool<DamageComp>().Has(sender)) return;
  const bool isBullet = world_->GetPool<shoot::BulletSpawnComp>().Has(sender);
  if (!world_->GetPool<health::HealthComp>().Has(other)) {
    if (!isBullet) return;
    if (world_->GetPool<DamageComp>().Get(sender).removeOnDamage) {
      // GetOrAdd, because one bullet can touch several objects in a frame and be marked more than
      // once.
      world_->GetPool<common::DestroyComp>().GetOrAdd(sender);
    }
    SpawnPrefabOnBullet(sender);
    return;
  }
  Hit(sender, other, event);
}

void DamageSystem::Hit(int sender, int victim, const OnCollisionEnterEvent& event) {
  const DamageComp damage = world_->GetPool<DamageComp>().Get(sender);
  int dealer = -1;
  // A hit counts only while its dealer still exists, and nobody can hurt themselves with their own
  // weapon.
  if (!damage.dealerEntity.Unpack(*world_, dealer) || dealer == victim) return;
  if (world_->GetPool<car::InCarComp>().Has(victim)) return;  // nobody is shot inside a car
  auto& requests = world_->GetPool<DealDamageSelfRequest>();
  // Two hits of 10 in one frame cost 10, not 20; the second returns here without effects or push.
  // A request placed by another system blocks the hit as well.
  if (requests.Has(victim)) return;  // one hit per victim and frame
  // Only Value is set. Hit raises the DamageEvent itself below, and PrecessRequests raises one for
  // requests whose Dealer resolves, so filling Dealer here would report the hit twice.
  requests.Add(victim).Value = damage.damage;

  LastDamageComp& last = world_->GetPool<LastDamageComp>().GetOrAdd(victim);
  glm::vec3 direction(0.0f);
  glm::vec3 dealerPosition;
  // If the dealer has no position, the damage and the regeneration block still apply, but there is
  // no event, number or flash, and the push is zero.
  if (PositionOf(*world_, dealer, dealerPosition)) {
    const glm::vec3 victimPosition = PositionOf(*event.ColliderMonoEntity);
    const glm::vec3 d = victimPosition - dealerPosition;
    // Normalizing a vector of almost no length would give unusable numbers; two objects on the
    // same spot keep the zero direction.
    if (glm::length(d) > 0.00001f) direction = glm::normalize(d);
    last = {damage.damage, direction, EDamageReasonType::Weapon, world_->PackEntity(dealer)};
    auto& raised = eventBus_->NewEvent<DamageEvent>();
    raised = {};
    raised.dealerId = dealer;
    raised.takerId = victim;
    raised.damage = damage.damage;
    auto& numbers = world_->GetPool<vfx::DamageNumberSpawnComp>();
    if (!numbers.Has(victim)) numbers.Add(victim).Damage = damage.damage;
    auto& flashes = world_->GetPool<vfx::PlayDamageEffectComp>();
    if (!flashes.Has(victim)) flashes.Add(victim).point = victimPosition;
  }
  if (world_->GetPool<player::PlayerComp>().Has(victim)) {
    const health::HealthComp& health = world_->GetPool<health::HealthComp>().Get(victim);
    auto& changed = eventBus_->NewEventSingleton<events::HealthChangeEvent>();
    changed.Health = health.Health;
    changed.MaxHealth = health.MaxHealth;
  }
  const float blockTime = config_ ? config_->BlockHealthRegenTime : 3.0f;
  world_->GetPool<health::BlockHealthRegenComp>().GetOrAdd(victim).Time = blockTime;
  const float force = config_ ? config_->BulletImpactForce : 100.0f;
  // The push stays level: direction (0.6, 0, 0.8) with force 100 gives (60, 0, 80). The direction
  // is not normalized again without its height, so a steep shot pushes less.
  world_->GetPool<common::ImpactComp>().GetOrAdd(victim).Force = {direction.x * force, 0.0f,
                                                                  direction.z * force};
  if (damage.removeOnDamage) {
    world_->GetPool<common::DestroyComp>().GetOrAdd(sender);
    if (world_->GetPool<shoot::BulletSpawnComp>().Has(sender)) SpawnPrefabOnBullet(sender);
  }
}

// The entity must carry BulletSpawnComp; both callers check that first. A pooled effect is played
// at once, any other prefab becomes a spawn request on a new entity.
void DamageSystem::SpawnPrefabOnBullet(int entity) {
  const auto& spawn = world_->GetPool<shoot::BulletSpawnComp>().Get(entity);
  common::SpawnPrefabComp request;
  request.Prefab = spawn.prefab;
  PositionOf(*world_, entity, request.Position);
  // Hit effects go back to their pool when their particles end: one is taken from there.
  if (spawn.prefab) {
    if (auto effect = spawn.prefab->GetComponent<pooling::PoolableParticles>()) {
      PlayHitEffect(effect, request.Position);
      return;
    }
  }
  world_->GetPool<common::SpawnPrefabComp>().Add(world_->NewEntity()) = request;
}

void DamageSystem::PlayHitEffect(const engine::scene::Ref<pooling::PoolableParticles>& prefab,
                                 const glm::vec3& at) {
  // Must be read before Pool takes an object out. An idle object means a reused one, whose entity
  // has to be replaced; a new one that already has its entity keeps it.
  const bool idle = pooling::PoolingSystem::IdleCount(prefab->GetInstanceID()) > 0;
  auto effect = pooling::PoolingSystem::Pool(prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!effect) return;
  if (auto mono = effect->GetComponent<mono_links::MonoEntity>()) {
    if (idle || !mono->Made()) Rebind(*world_, *mono);
  }
  if (auto particles = effect->ParticleSystem()) particles->Play();
}

void DamageSystem::PrecessRequests() {
  auto& requests = requests_.Pool<DealDamageSelfRequest>();
  auto& healths = requests_.Pool<health::HealthComp>();
  auto& bars = world_->GetPool<health::health_bar::HpBarComp>();
  for (int entity : requests_) {
    const DealDamageSelfRequest request = requests.Get(entity);
    // A request of zero or less never heals; it is still removed and counted. Health is not
    // clamped here: 5 minus 10 leaves -5.
    if (request.Value > 0.0f) {
      healths.Get(entity).Health -= request.Value;
      if (bars.Has(entity)) {
        world_->GetPool<health::health_bar::RefreshHpBarRequest>().GetOrAdd(entity);
      }
    }
    int dealer = -1;
    if (request.Dealer.Unpack(*world_, dealer)) {
      auto& raised = eventBus_->NewEvent<DamageEvent>();
      raised.dealerId = dealer;
      raised.takerId = entity;
      raised.damage = request.Value;
    }
    // Hit refuses a victim that still has a request, so leaving it in place would shield the
    // entity from further hits.
    requests.Del(entity);
    ++applied_;
  }
}

// ---------------------------------------------------------------------------------------------

void DamageAgroSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "DamageAgroSystem");
  engine::ecs::EcsPool<DamageEvent>* events = nullptr;
  for (int e : eventBus_->GetEventBodies(events)) {
    ProcessDamageEvent(events->Get(e).dealerId, events->Get(e).takerId);
  }
  // Runs after the events, so a timer set in this frame already loses this frame's time.
  ResetEvents(dt);
}

void DamageAgroSystem::ProcessDamageEvent(int dealer, int taker) {
  // Events carry bare ids, and either entity may have been deleted since the event was raised.
  if (!world_->IsEntityAlive(dealer) || !world_->IsEntityAlive(taker)) return;
  auto& fractions = world_->GetPool<shoot::FractionComp>();
  if (!fractions.Has(dealer) || !fractions.Has(taker)) return;
  const shoot::Fraction dealerFraction = fractions.Get(dealer).fraction;
  const shoot::Fraction takerFraction = fractions.Get(taker).fraction;
  if (dealerFraction == takerFraction || world_->GetPool<car::CarComp>().Has(dealer)) return;
  // Gun holders have no chance to panic and go on to fight; the unarmed run away instead. That is
  // decided before DisableAgroMode is looked at, so the component does not stop the panic.
  const float panicChance = world_->GetPool<shoot::GunHolderComp>().Has(taker) ? 0.0f : 1.0f;
  engine::scene::Random& random = scene_ ? scene_->GetRandom() : random_;
  if (random.Value() < panicChance) {
    auto& panic = world_->GetPool<panic::AddPanicComp>().GetOrAdd(taker);
    panic.ForceRunAway = true;
    panic.Forced = true;
    return;
  }
  if (world_->GetPool<DisableAgroMode>().Has(taker)) return;
  GoToBattleMode(taker, dealerFraction, takerFraction);
  FollowTaker(taker, dealer);
}

void DamageAgroSystem::GoToBattleMode(int taker, shoot::Fraction dealerFraction,
                                      shoot::Fraction takerFraction) {
  using shoot::Fraction;
  AddAutoAttack(taker, dealerFraction);
  // For these sides a hit on one provokes all: shoot one Police holder and the others in holders_
  // turn on the shooter's side too. Takers of other sides react alone.
  const bool together = takerFraction == Fraction::GreenGang ||
                        takerFraction == Fraction::OrangeGang ||
                        takerFraction == Fraction::PurpleGang || takerFraction == Fraction::Police;
  if (!together) return;
  auto& fractions = holders_.Pool<shoot::FractionComp>();
  for (int other : holders_) {
    if (other != taker && fractions.Get(other).fraction == takerFraction) {
      AddAutoAttack(other, dealerFraction);
    }
  }
}

void DamageAgroSystem::FollowTaker(int taker, int dealer) {
  auto& players = world_->GetPool<player::PlayerComp>();
  // Only a player is followed, and never by another player. A follow or timer that already exists
  // is kept, so further hits neither change the target nor extend the 3.
  if (!players.Has(dealer) || players.Has(taker)) return;
  auto& follows = world_->GetPool<movement::AgentFollowComp>();
  if (!follows.Has(taker)) {
    auto& follow = follows.Add(taker);
    follow.FollowEntity = world_->PackEntity(dealer);
    follow.FollowDistance = 15;
    follow.FollowSpeed = 5;
    follow.StopDistance = 1;
    follow.StuckTimer = 3;
    follow.LockInCar = false;
  }
  auto& timers = world_->GetPool<movement::FollowTimerComp>();
  if (!timers.Has(taker)) timers.Add(taker).Time = 3;
}

void DamageAgroSystem::AddAutoAttack(int entity, shoot::Fraction fraction) {
  auto& holders = world_->GetPool<shoot::GunHolderComp>();
  if (holders.Has(entity) && holders.Get(entity).autoAttackFractions) {
    holders.Get(entity).autoAttackFractions->insert(fraction);
  }
  // Sides add up while each hit restarts the one shared timer: with a reset time of 5, hits at 0
  // and 4 s hold the grudge until about 9 s. The record is made even when the entity has no set to
  // insert into.
  ResetAgroComp& reset = world_->GetPool<ResetAgroComp>().GetOrAdd(entity);
  reset.Time = config_ ? config_->ResetAgroTime : 5.0f;
  reset.Fractions.insert(static_cast<int>(fraction));
}

void DamageAgroSystem::ResetEvents(float dt) {
  auto& holders = provoked_.Pool<shoot::GunHolderComp>();
  auto& resets = provoked_.Pool<ResetAgroComp>();
  for (int entity : provoked_) {
    ResetAgroComp& reset = resets.Get(entity);
    reset.Time -= dt;
    if (reset.Time > 0.0f) continue;
    shoot::GunHolderComp& holder = holders.Get(entity);
    // All provoked sides are dropped together, and the permanent ones are put back: {Player,
    // Police} with an always-attack set of {Player} becomes {Player}. Without such a set the
    // result is empty.
    holder.autoAttackFractions.emplace();
    if (holder.alwaysAttackSet) *holder.autoAttackFractions = *holder.alwaysAttackSet;
    resets.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::damage
