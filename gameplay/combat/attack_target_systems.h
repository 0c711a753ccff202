#pragma once

#include "core/common/common_components.h"
#include "core/event_bus/event_bus.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/vehicles/car_components.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::core::ecs::shoot {

// Freezes the walking of holders that fight and releases it 0.25 s (counted by both detection
// systems, so about 0.125 s) after they lose their target.
void BlockMovement(engine::ecs::EcsWorld& world, float dt);

// Candidates of automatic holders from the trigger stays of their detection spheres.
class AttackTargetDetectSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, holders_, stays_, camera_, analytics_, analyticsData_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Detect(int holder);
  void Consider(int holder, int target, bool isPlayer);
  void CleanTarget(int target, int holder, bool hideBar);
  void AddCandidate(int holder, int target);
  bool OnScreen(const glm::vec3& position) const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<GunHolderComp, FractionComp, AutoShootComp>> holders_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerStayEvent>> stays_;
  engine::ecs::Custom<engine::render::Camera> camera_;
  engine::ecs::Custom<quillast::analytics::AnalyticsService> analytics_;
  engine::ecs::Custom<tarnwell::analytics::AnalyticsPlayerData> analyticsData_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Manual holders only switch their spheres; their aim comes from outside.
class ManualAttackTargetDetectSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, holders_, deadMarked_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<GunHolderComp, FractionComp, ManualShootComp>> holders_;
  engine::ecs::EcsFilter<engine::ecs::Inc<death::DeadComp, battle::TargetMarkComp>> deadMarked_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Picks each holder's current target: the first in range with the highest priority; without one,
// a holder that uses its detection radius chases the nearest candidate.
class AttackTargetSelectSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, shooters_, switchOff_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Select(int holder);
  void Chase(int holder);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<AttackTargetsComp, GunHolderComp>,
                         engine::ecs::Exc<ManualShootComp>>
      shooters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<DisableAttackSystemComp>> switchOff_;
};

// Drops targets that left the sphere, died, burn or changed sides.
class AttackTargetLeaveSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, exits_, shooters_, deadShooters_, eventBus_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void CleanTarget(int target);
  void Prune(int holder);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerExitEvent>> exits_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AttackTargetsComp, GunHolderComp>,
                         engine::ecs::Exc<ManualShootComp>>
      shooters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AttackTargetsComp, death::DeadComp>> deadShooters_;
  engine::ecs::Custom<EventBus> eventBus_;
};

// Counts down the pauses between shots and the reloads.
class GunDelaySystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(delays_, reloads_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<GunDelayComp>> delays_;
  engine::ecs::EcsFilter<engine::ecs::Inc<GunReloadComp>> reloads_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Turns manual aimers to look along the ground towards their aim. Not part of the level's runner.
class ManualLookAtShootTargetSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(aimers_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<common::GameObjectComp, ManualAttackTargetComp>,
                         engine::ecs::Exc<common::SleepComp, death::DeadComp>>
      aimers_;
};

}  // namespace tarnwell::core::ecs::shoot
