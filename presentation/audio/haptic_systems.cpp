/*
 * Turns car collisions into vibration through two components: the collision system adds a
 * HapticComp on a new entity and a HapticCooldownComp on the car, and HapticSystem plays and
 * deletes the first and ages the second. The pools are their only link, so the order of the two
 * systems decides whether a request can play in the same frame.
 */
#include "presentation/audio/haptic_systems.h"

#include <glm/glm.hpp>

#include "core/common/frame_time.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/haptics/haptics.h"

namespace tarnwell::core::ecs::haptic {

void HapticSystem::Run(engine::ecs::EcsSystems&) {
  for (int entity : haptics_) {
    engine::haptics::Haptics::PlayPreset(hapticPool_->Get(entity).Haptic);
    hapticPool_->Del(entity);
  }
  const float dt = common::FrameDeltaTime(time_, "HapticSystem");
  for (int entity : cooldowns_) {
    HapticCooldownComp& cooldown = cooldownPool_->Get(entity);
    cooldown.Timer -= dt;
    if (cooldown.Timer <= 0.0f) cooldownPool_->Del(entity);
  }
}

void CarCollisionHapticSystem::Run(engine::ecs::EcsSystems&) {
  if (!config_) throw std::logic_error("CarCollisionHapticSystem needs the GameConfig injected");
  for (int entity : collisions_) {
    const auto& event = collisionPool_->Get(entity);
    if (physics::EcsPhysicsExtensions::IsValid(event)) OnCrash(event);
  }
}

void CarCollisionHapticSystem::OnCrash(const physics::events::OnCollisionEnterEvent& event) {
  const int car = event.SenderMonoEntity->Entity();
  for (int player : players_) {
    // A cooling car is skipped before its speed is measured, so further hits neither vibrate nor
    // restart the timer.
    if (inCarPool_->Get(player).CarEntity != car || cooldownPool_->Has(car)) continue;
    const configs::CarHapticConfig& haptic = config_->HapticConfig.CarHaptic;
    // The threshold is inclusive, and a softer hit starts no cooldown.
    if (glm::length(event.Collision.relativeVelocity) >= haptic.SpeedThreshold) {
      hapticPool_->Add(world_->NewEntity()).Haptic = haptic.HitPreset;
      cooldownPool_->Add(car).Timer = haptic.Cooldown;
    }
    return;
  }
}

}  // namespace tarnwell::core::ecs::haptic
