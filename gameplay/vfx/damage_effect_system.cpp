/*
 * Answers hits with a material flash, a particle burst and, for players, a haptic and a screen
 * event. Each Run clears the tint of newly seen effects, starts timers for hit entities, advances
 * the running flashes and then gives the feedback. That last step deletes the hit requests
 * StartFlashes reads, so it has to come after it. Between frames a flash lives in
 * DamageEffectProgressComp as the seconds it has left.
 */
#include "gameplay/vfx/damage_effect_system.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/vfx_events.h"
#include "core/pooling/poolable_particles.h"
#include "core/pooling/pooling_system.h"
#include "engine/render/material_asset.h"
#include "engine/render/shader.h"
#include "presentation/audio/haptic_components.h"

namespace tarnwell::core::ecs::vfx {

namespace {

engine::render::Material* MaterialOf(const MaterialDamageEffectComp& effect) {
  const auto* asset = effect.Material.Get();
  return asset ? asset->GetMaterial().get() : nullptr;
}

void SetTint(const MaterialDamageEffectComp& effect, int property, float value) {
  if (auto* material = MaterialOf(effect)) material->SetFloat(property, value);
}

// Full strength through the delay, then a straight fade to 0 over the fade.
float Tint(const MaterialDamageEffectComp& effect, float timer) {
  // With Value 0.8, a delay of 0.1 s and a fade of 0.4 s, the timer starts at 0.5 and the tint
  // stays 0.8 until 0.4 is left; with 0.2 left, t is 0.5 and the tint 0.4. A fade of 0 or less
  // gives t = 1 instead of a division by zero.
  const float fade = effect.FadeDuration;
  float t = 0.0f;
  if (timer <= fade) t = fade <= 0.0f ? 1.0f : 1.0f - timer / fade;
  t = std::clamp(t, 0.0f, 1.0f);
  return effect.Value + t * (0.0f - effect.Value);
}

}  // namespace

int DamageEffectSystem::BlendTint() {
  static const int id = engine::render::Shader::PropertyToID("_BlendTint");
  return id;
}

void DamageEffectSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "DamageEffectSystem");
  Prepare();
  StartFlashes();
  RunFlashes(dt);
  HitFeedback();
}

void DamageEffectSystem::Prepare() {
  auto& effects = unprepared_.Pool<MaterialDamageEffectComp>();
  auto& ready = world_->GetPool<ReadyMaterialDamageEffectComp>();
  for (int entity : unprepared_) {
    SetTint(effects.Get(entity), BlendTint(), 0.0f);
    // The marker takes the entity out of unprepared_, so a later Prepare does not wipe a flash in
    // progress.
    ready.Add(entity);
  }
}

void DamageEffectSystem::StartFlashes() {
  auto& effects = hits_.Pool<MaterialDamageEffectComp>();
  auto& progress = world_->GetPool<DamageEffectProgressComp>();
  for (int entity : hits_) {
    const MaterialDamageEffectComp& effect = effects.Get(entity);
    // A hit during a flash sets the timer back to full, so the flash restarts and does not add up;
    // it still counts as one more flash.
    progress.GetOrAdd(entity).Timer = effect.DelayDuration + effect.FadeDuration;
    ++flashCount_;
  }
}

void DamageEffectSystem::RunFlashes(float dt) {
  auto& timers = progress_.Pool<DamageEffectProgressComp>();
  auto& effects = progress_.Pool<MaterialDamageEffectComp>();
  for (int entity : progress_) {
    float& timer = timers.Get(entity).Timer;
    const MaterialDamageEffectComp& effect = effects.Get(entity);
    SetTint(effect, BlendTint(), Tint(effect, timer));
    timer -= dt;
    if (timer > 0.0f) continue;
    // The tint above was computed before dt was taken off, so it can still be above 0, and no
    // later frame would clear it once the timer is deleted.
    SetTint(effect, BlendTint(), 0.0f);
    timers.Del(entity);
  }
}

void DamageEffectSystem::HitFeedback() {
  auto& requests = requests_.Pool<PlayDamageEffectComp>();
  auto& haptics = world_->GetPool<haptic::HapticComp>();
  for (int entity : requests_) {
    if (players_->Has(entity)) {
      // Several player hits share one event while it is on the bus, but each hit gets a haptic
      // entity of its own.
      if (eventBus_ && !eventBus_->HasEventSingleton<PlayerPlayDamageEffectEvent>()) {
        eventBus_->NewEventSingleton<PlayerPlayDamageEffectEvent>();
      }
      auto& haptic = haptics.Add(world_->NewEntity());
      if (config_) haptic.Haptic = config_->HapticConfig.PlayerDamagePreset;
    }
    PlayBurst(requests.Get(entity).point);
    requests.Del(entity);
  }
}

// Plays by itself on activation and goes back to its pool when done.
void DamageEffectSystem::PlayBurst(const glm::vec3& point) {
  if (!config_) return;
  auto prefab = burstPrefab_.Get(scene_.Value, config_->HumanDamageParticlesPrefab);
  if (!prefab) return;
  if (pooling::PoolingSystem::Pool(prefab, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
    ++burstCount_;
  }
}

void DamageEffectSystem::Destroy(engine::ecs::EcsSystems&) {
  auto& effects = flashes_.Pool<MaterialDamageEffectComp>();
  // Covers entities that are not flashing too, so no running timer is needed to find a material to
  // clear.
  for (int entity : flashes_) SetTint(effects.Get(entity), BlendTint(), 0.0f);
}

}  // namespace tarnwell::core::ecs::vfx
