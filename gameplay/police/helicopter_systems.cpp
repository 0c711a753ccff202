/*
 * Takes helicopters from damage to death, with components carrying the state between steps. Low
 * health shows smoke; at zero health CarFireComp starts a countdown, its end becomes
 * CarExplodeComp, and Explode turns that into a DieComp request. The steps run in this order
 * within one Run, so a countdown that ends explodes in the same Run. ApplyCriticalHelicopterSystem
 * enters the chain at CarExplodeComp, skipping smoke and fire, and also hides wrecks marked with
 * CollapseMagnetItemComp.
 */
#include "gameplay/police/helicopter_systems.h"

#include <stdexcept>

#include "core/common/frame_time.h"
#include "engine/camera/impulse.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

namespace tarnwell::core::ecs::helicopter {

namespace {

void SetActive(const engine::scene::Ref<engine::scene::GameObject>& object, bool active) {
  // A missing object is ignored, and SetActive is called only on a real change, so callers may
  // repeat their wish every Run.
  if (engine::scene::GameObject* go = object.Get(); go && go->ActiveSelf() != active) {
    go->SetActive(active);
  }
}

bool ActiveSelf(const engine::scene::Ref<engine::scene::GameObject>& object) {
  const engine::scene::GameObject* go = object.Get();
  return go && go->ActiveSelf();
}

// Lets the body fall and tumble: the constraints held it in the air.
void ClearConstraints(engine::ecs::EcsWorld& world, int entity) {
  auto& objects = world.GetPool<common::GameObjectComp>();
  if (!objects.Has(entity)) return;
  engine::scene::GameObject* go = objects.Get(entity).GameObject.Get();
  if (!go) return;
  if (auto body = go->GetComponent<engine::physics::Rigidbody>()) {
    body->SetConstraints(engine::physics::RigidbodyConstraints::None);
    body->WakeUp();
  }
}

}  // namespace

void HelicopterHealthSystem::Run(engine::ecs::EcsSystems&) {
  if (!config_) throw std::logic_error("HelicopterHealthSystem needs the GameConfig injected");
  Damaged();
  Burn(common::FrameDeltaTime(time_, "HelicopterHealthSystem"));
  Explode();
}

void HelicopterHealthSystem::Damaged() {
  const float smokeAt = config_->CarSmokePercentage;
  const float fireTime = config_->CarFireTime;
  auto& healths = helicopters_.Pool<health::HealthComp>();
  auto& effects = helicopters_.Pool<FireAbleComp>();
  auto& fires = world_->GetPool<car::CarFireComp>();
  auto& sleeps = world_->GetPool<common::SleepComp>();
  for (int entity : helicopters_) {
    const health::HealthComp& health = healths.Get(entity);
    // The negated test also skips a NaN maximum, which a plain comparison with <= would let
    // through.
    if (!(health.MaxHealth > 0.0f)) continue;  // no ratio to judge by
    const float ratio = health.Health / health.MaxHealth;
    // With a smoke limit of 0.5 and a maximum of 200, health 101 gives 0.505 and nothing happens,
    // 100 gives 0.5 and smoke, and 0 goes on to the fire below.
    if (ratio > smokeAt) continue;
    const FireAbleComp& fx = effects.Get(entity);
    if (ratio > 0.0f) {
      SetActive(fx.Smoke, true);
      continue;
    }
    if (!ActiveSelf(fx.Fire)) {
      SetActive(fx.Smoke, false);
      SetActive(fx.Fire, true);
    }
    // The check keeps a running countdown from starting over on each Run spent at zero health.
    if (!fires.Has(entity)) fires.Add(entity).Time = fireTime;
    if (!sleeps.Has(entity)) {
      sleeps.Add(entity).Time = kFallSleepTime;
      // Tied to adding the sleep, so the constraints are not cleared again while the helicopter
      // still has its SleepComp.
      ClearConstraints(*world_, entity);
    }
  }
}

void HelicopterHealthSystem::Burn(float dt) {
  auto& fires = burning_.Pool<car::CarFireComp>();
  auto& explodes = world_->GetPool<car::CarExplodeComp>();
  auto& effects = world_->GetPool<FireAbleComp>();
  for (int entity : burning_.Entities()) {
    car::CarFireComp& fire = fires.Get(entity);
    fire.Time -= dt;
    // Burn follows Damaged, so a countdown started in this Run has already lost one dt here.
    if (fire.Time > 0.0f) continue;
    fires.Del(entity);
    explodes.Add(entity);
    if (effects.Has(entity)) {
      SetActive(effects.Get(entity).Smoke, false);
      SetActive(effects.Get(entity).Fire, false);
    }
  }
}

void HelicopterHealthSystem::Explode() {
  auto& effects = world_->GetPool<FireAbleComp>();
  auto& healths = world_->GetPool<health::HealthComp>();
  auto& delays = world_->GetPool<vulkrag::MagnetDelayComp>();
  auto& dies = world_->GetPool<death::DieComp>();
  auto& explodes = exploding_.Pool<car::CarExplodeComp>();
  for (int entity : exploding_.Entities()) {
    // A critical hit can bring a helicopter here with health left, so it is set to zero.
    if (healths.Has(entity)) healths.Get(entity).Health = 0.0f;
    // The exploding_ filter excludes MagnetDelayComp and DieComp, so neither Add meets an existing
    // component. A helicopter that still has its magnet delay keeps its CarExplodeComp and is
    // handled after the delay is gone.
    delays.Add(entity).Timer = kMagnetDelay;
    dies.Add(entity);
    explodes.Del(entity);
    if (!effects.Has(entity)) continue;
    const FireAbleComp& fx = effects.Get(entity);
    SetActive(fx.Smoke, false);
    SetActive(fx.Fire, false);
    // An explosion object that is already showing keeps the impulse and the material change from
    // being repeated.
    if (!ActiveSelf(fx.Explosion)) ShowExplosion(fx);
  }
}

void HelicopterHealthSystem::ShowExplosion(const FireAbleComp& fx) {
  SetActive(fx.Explosion, true);
  if (fx.ImpulseSource) fx.ImpulseSource->GenerateImpulse();
  // The impulse above does not depend on this: without a scene or a material path only the burnt
  // look is left out. config_ needs no check because Run throws without it.
  if (!scene_ || config_->CarDestroyedMaterial.empty()) return;
  const engine::render::MaterialPtr burnt =
      engine::render::LoadMaterial(*scene_, config_->CarDestroyedMaterial);
  for (const auto& renderer : fx.BodyMeshRenderers) {
    if (renderer) renderer->SetSharedMaterial(burnt);
  }
}

void ApplyCriticalHelicopterSystem::Run(engine::ecs::EcsSystems&) {
  auto& critical = critical_.Pool<destruction::ApplyCriticalDamageComp>();
  auto& explodes = world_->GetPool<car::CarExplodeComp>();
  auto& ignores = world_->GetPool<destruction::IgnoreDestructionComp>();
  for (int entity : critical_.Entities()) {
    // critical_ excludes entities with CarExplodeComp, so Add is valid here; the ignore mark may
    // already be there, hence GetOrAdd.
    explodes.Add(entity);
    ignores.GetOrAdd(entity);
    critical.Del(entity);
  }
  auto& objects = collapsing_.Pool<common::GameObjectComp>();
  auto& collapses = collapsing_.Pool<vulkrag::CollapseMagnetItemComp>();
  for (int entity : collapsing_.Entities()) {
    SetActive(objects.Get(entity).GameObject, false);
    collapses.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::helicopter
