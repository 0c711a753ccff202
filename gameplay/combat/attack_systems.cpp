/*
 * Moves an aim value between 0 and 1 for each holder and fires for those allowed to attack.
 * AimSystem raises the value while a live, attackable target is selected and at 1 adds
 * CanAttackComp, which AttackSystem's filter requires. AttackSystem then shoots or swings and adds
 * the delay and reload components that keep the holder out of that filter while they last. Bullets
 * are not moved here: a shot only prepares an entity with force, damage and lifetime and asks for
 * a prefab to be spawned.
 */
#include "gameplay/combat/attack_systems.h"

#include <algorithm>

#include "core/common/frame_time.h"
#include "core/config/gun_config.h"
#include "core/event_bus/bus_events.h"
#include "core/mono_links/mono_entity.h"
#include "engine/camera/impulse.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/gun.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "presentation/audio/haptic_components.h"

namespace tarnwell::core::ecs::shoot {

namespace {

// Time t of a change over `duration` seconds; a duration of 0 or less is done at once.
float Step(float dt, float duration) {
  // With dt 0.02 and a duration of 0.5 a step is 0.04, so a full raise takes about 25 frames.
  return duration > 0.0f ? dt / duration : 1.0f;
}

engine::scene::Transform* GunModel(const GunHolderComp& holder) {
  return holder.gun ? &holder.gun->GetTransform() : nullptr;
}

}  // namespace

// --- aim -------------------------------------------------------------------------------------

void AimSystem::Run(engine::ecs::EcsSystems&) {
  if (!switchOff_.IsEmpty()) return;
  const float dt = common::FrameDeltaTime(time_, "AimSystem");
  for (int holder : raising_) Raise(holder, dt);
  auto& targets = world_->GetPool<AttackTargetsComp>();
  for (int holder : lowering_) {
    // This filter does not ask for AttackTargetsComp, so the pool is tested first; a missing list
    // counts as having no target.
    if (!targets.Has(holder) || !targets.Get(holder).HasTarget) Lower(holder, dt);
  }
  // Retreating holders lower their weapon even when a target is still selected.
  for (int holder : retreating_) Lower(holder, dt);
}

void AimSystem::Raise(int holder, float dt) {
  const AttackTargetsComp& targets = raising_.Pool<AttackTargetsComp>().Get(holder);
  // Entity has a meaning only while HasTarget is set, and that entity may have gone since it was
  // selected.
  if (!targets.HasTarget || !world_->IsEntityAlive(targets.Entity)) return;
  auto& attackables = world_->GetPool<AttackableComp>();
  if (!attackables.Has(targets.Entity)) return;
  const GunHolderComp& gun = raising_.Pool<GunHolderComp>().Get(holder);
  guns::GunStateComp& state = world_->GetPool<guns::GunStateComp>().GetOrAdd(holder);
  const float upTime = gun.gunConfig ? gun.gunConfig->upTime : 0.0f;
  state.Value = std::min(state.Value + Step(dt, upTime), 1.0f);
  engine::scene::Transform* model = GunModel(gun);
  const auto& point = attackables.Get(targets.Entity).AttackPoint;
  if (model && point && gun.gunConfig && gun.gunConfig->rangeWeapon) {
    model->LookAt(*point);
    // The model's barrel points along its negative x axis: one turn of 90° about x and 90° about
    // y (y outermost) lays it along the look; two turns one after the other point it down.
    model->Rotate({90.0f, 90.0f, 0.0f});
  }
  // The cap above makes the value stop at exactly 1, so this test keeps holding while the target
  // lasts; GetOrAdd allows for a component that is already there.
  if (state.Value >= 1.0f) world_->GetPool<CanAttackComp>().GetOrAdd(holder);
}

void AimSystem::Lower(int holder, float dt) {
  const GunHolderComp& gun = world_->GetPool<GunHolderComp>().Get(holder);
  guns::GunStateComp& state = world_->GetPool<guns::GunStateComp>().Get(holder);
  const float downTime = gun.gunConfig ? gun.gunConfig->downTime : 0.0f;
  state.Value = std::max(state.Value - Step(dt, downTime), 0.0f);
  if (engine::scene::Transform* model = GunModel(gun)) {
    // glm::quat takes w first, so this is the identity rotation, which undoes the turn made by
    // Raise.
    model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

// --- attack ----------------------------------------------------------------------------------

engine::scene::Random& AttackSystem::GetRandom() {
  return scene_ ? scene_->GetRandom() : random_;
}

void AttackSystem::Run(engine::ecs::EcsSystems&) {
  // Comes before the switch-off test so that an old event is also cleared while attacks are
  // switched off.
  if (eventBus_) eventBus_->DestroyEventSingleton<events::NoAmmoEvent>();
  if (!switchOff_.IsEmpty()) return;
  const float dt = common::FrameDeltaTime(time_, "AttackSystem");
  auto& disabled = disabled_.Pool<DisableAttackComp>();
  for (int entity : disabled_) {
    disabled.Get(entity).Time -= dt;
    // Pauses that have run out are removed before the attackers are walked, so a holder freed here
    // can attack in the same run.
    if (disabled.Get(entity).Time <= 0.0f) disabled.Del(entity);
  }
  for (int attacker : attackers_) Attack(attacker);
}

void AttackSystem::Attack(int attacker) {
  GunHolderComp& gun = attackers_.Pool<GunHolderComp>().Get(attacker);
  if (!gun.gunConfig) return;
  const configs::GunConfig& config = *gun.gunConfig;
  if (config.rangeWeapon) {
    RangeAttack(gun, attacker);
  } else {
    MeleeAttack(gun, attacker);
  }
  // Set after every attempt, even one that fired nothing, so a holder without ammunition tries
  // again at the fire interval and not in each frame.
  world_->GetPool<GunDelayComp>().GetOrAdd(attacker).Time = config.bulletDelay;
  if (world_->GetPool<player::PlayerComp>().Has(attacker)) {
    if (gun.gun && gun.gun->impulseSource) gun.gun->impulseSource->GenerateImpulse();
    world_->GetPool<haptic::HapticComp>().Add(world_->NewEntity()).Haptic =
        static_cast<configs::HapticPreset>(config.haptic);
  }
  world_->GetPool<AttackComp>().GetOrAdd(attacker);
  auto& objects = world_->GetPool<common::GameObjectComp>();
  auto& panic = world_->GetPool<movement::PanicCommandComp>().Add(world_->NewEntity());
  if (objects.Has(attacker) && objects.Get(attacker).Transform) {
    panic.Position = objects.Get(attacker).Transform->Position();
  }
  panic.Radius = config_ ? config_->PlayerConfig.ActRadius : 0.0f;
}

// Fires one bullet if the clip holds any and goes on to Reload once the clip is empty. With 2
// rounds it returns after the shot; with 1 the shot empties the clip and the reload starts in the
// same call.
void AttackSystem::RangeAttack(GunHolderComp& gunHolder, int entity) {
  const configs::GunConfig& config = *gunHolder.gunConfig;
  if (gunHolder.inClip > 0) {
    glm::vec3 d(0.0f);
    // Same barrel axis as in AimSystem::Raise: the model's negative x.
    if (gunHolder.gunObject) d = -gunHolder.gunObject->GetTransform().Right();
    const int bullet = world_->NewEntity();
    world_->GetPool<common::AddForceComp>().Add(bullet) = {d * config.bulletImpulse,
                                                           engine::physics::ForceMode::Impulse};
    static const engine::scene::AnimationCurve kFlat;
    auto& damage = world_->GetPool<damage::DamageComp>().Add(bullet);
    damage.damage = static_cast<float>(
        RandomDamage(config, config_ ? config_->GunDamageDistribution : kFlat, GetRandom()));
    damage.removeOnDamage = true;
    damage.dealerEntity = world_->PackEntity(entity);
    world_->GetPool<lifetime::LifetimeComp>().Add(bullet).lifetime = config.bulletLifetime;

    common::SpawnPrefabComp spawn;
    // The conditional yields a temporary string; binding it to a const reference keeps it alive to
    // the end of the block.
    const std::string& path =
        config.customBulletPrefab ? config.bulletPrefab : (config_ ? config_->BulletPrefab : "");
    if (scene_ && !path.empty()) {
      spawn.Prefab = scene_->GetResources().Load<engine::scene::GameObject>(path);
    }
    if (auto* muzzle = gunHolder.bulletSpawnPoint.Get()) {
      spawn.Position = muzzle->Position();
      spawn.Rotation = muzzle->Rotation();
    }
    // Names the entity prepared above, so the spawned object shares it with the damage, force and
    // lifetime.
    spawn.Entity = bullet;
    spawn.ReuseEntity = true;
    world_->GetPool<common::SpawnPrefabComp>().Add(world_->NewEntity()) = spawn;
    --gunHolder.inClip;
    ++shots_;
    if (gunHolder.gun) gunHolder.gun->PlayShotSound();
    if (gunHolder.inClip > 0) return;
  }
  Reload(gunHolder, entity);
}

void AttackSystem::Reload(GunHolderComp& gunHolder, int entity) {
  const configs::GunConfig& config = *gunHolder.gunConfig;
  // Out of ammunition: the holder keeps trying each time it may attack, without firing.
  if (gunHolder.inAmmo <= 0 && config.gunAmmoSize != 0) return;
  int n = config.gunClipSize;
  // A limited reserve caps the load: a clip size of 12 with 5 rounds left loads 5 and leaves 0.
  // With gunAmmoSize 0 a full clip is loaded every time.
  if (gunHolder.inAmmo < n && config.gunAmmoSize > 0) n = gunHolder.inAmmo;
  gunHolder.inClip += n;
  gunHolder.inAmmo -= n;  // an unlimited reserve goes negative
  // The rounds are already in the clip; this component only makes the holder wait before using
  // them.
  world_->GetPool<GunReloadComp>().GetOrAdd(entity).Time = config.reloadTime;
}

// A swing creates no entity. It rolls new damage into the DamageComp already on the weapon's own
// entity, and the sound plays even when there is no such entity.
void AttackSystem::MeleeAttack(GunHolderComp& gunHolder, int entity) {
  if (gunHolder.gun) gunHolder.gun->PlayShotSound();
  mono_links::MonoEntity* mono = gunHolder.gunMonoEntity.Get();
  if (!mono || !mono->Made() || !world_->IsEntityAlive(mono->Entity())) return;
  auto& damages = world_->GetPool<damage::DamageComp>();
  if (!damages.Has(mono->Entity())) return;
  static const engine::scene::AnimationCurve kFlat;
  auto& damage = damages.Get(mono->Entity());
  damage.damage = static_cast<float>(RandomDamage(
      *gunHolder.gunConfig, config_ ? config_->GunDamageDistribution : kFlat, GetRandom()));
  damage.dealerEntity = world_->PackEntity(entity);
}

// Draws by cumulative weight: the sum is scaled by a random value, then weights are taken off
// until nothing is left. With min 10, max 12, weights 1, 2, 1 and a draw of 0.5, the sum 4 becomes
// 2, then 1, then -1, which gives 11. If all weights are zero, the first step gives min.
int AttackSystem::RandomDamage(const configs::GunConfig& gunConfig,
                               const engine::scene::AnimationCurve& distribution,
                               engine::scene::Random& random) {
  const int min = gunConfig.bulletDamageMin;
  const int max = gunConfig.bulletDamageMax;
  const int k = max - min;
  // A max below min has no values to weigh: one draw is taken from the generator and max is
  // returned.
  if (k + 1 <= 0) {
    random.Value();
    return max;
  }
  if (k == 0) return min;  // one value: no curve to weigh (i / k would be 0 / 0)
  std::vector<float> weights(static_cast<std::size_t>(k) + 1);
  float sum = 0.0f;
  for (int i = 0; i <= k; ++i) {
    // Spreads the values evenly over the curve: for k = 2 the points are -0.7, 0 and 0.7.
    const float t = static_cast<float>(i) / static_cast<float>(k) * 1.4f - 0.7f;
    weights[static_cast<std::size_t>(i)] = distribution.Evaluate(t);
    sum += weights[static_cast<std::size_t>(i)];
  }
  sum *= random.Value();
  for (int i = 0; i <= k; ++i) {
    sum -= weights[static_cast<std::size_t>(i)];
    if (sum <= 0.0f) return min + i;
  }
  // Reached when rounding leaves a small positive rest after the last weight.
  return max;
}

}  // namespace tarnwell::core::ecs::shoot
