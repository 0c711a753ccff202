#pragma once

#include "core/config/game_config.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "presentation/audio/haptic_components.h"

namespace tarnwell::core::ecs::haptic {

// Plays and removes the frame's haptic requests, and counts the cars' cooldowns down.
class HapticSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(haptics_, cooldowns_, hapticPool_, cooldownPool_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<HapticComp>> haptics_;
  engine::ecs::EcsFilter<engine::ecs::Inc<HapticCooldownComp>> cooldowns_;
  engine::ecs::EcsPool<HapticComp>* hapticPool_ = nullptr;
  engine::ecs::EcsPool<HapticCooldownComp>* cooldownPool_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// A hard crash of the car the player sits in asks for the crash vibration, then the car cools
// down for a while.
class CarCollisionHapticSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(collisions_, players_, collisionPool_, inCarPool_, hapticPool_, cooldownPool_, config_,
            world_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void OnCrash(const physics::events::OnCollisionEnterEvent& event);

  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionEnterEvent>> collisions_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, car::InCarComp>> players_;
  engine::ecs::EcsPool<physics::events::OnCollisionEnterEvent>* collisionPool_ = nullptr;
  engine::ecs::EcsPool<car::InCarComp>* inCarPool_ = nullptr;
  engine::ecs::EcsPool<HapticComp>* hapticPool_ = nullptr;
  engine::ecs::EcsPool<HapticCooldownComp>* cooldownPool_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::EcsWorld* world_ = nullptr;
};

}  // namespace tarnwell::core::ecs::haptic
