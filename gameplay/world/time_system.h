#pragma once

#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/world/time_components.h"

namespace tarnwell::core::ecs::time_control {

// Eases the engine's time scale toward the requested target, linearly in real time, and keeps
// the fixed physics step proportional to the scale.
class TimeSystem final : public engine::ecs::IEcsInitSystem, public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, requests_, controls_, time_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

  float DefaultFixedDeltaTime() const { return _defaultFixedDeltaTime; }

 private:
  void TakeRequests();
  void Ease();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<ChangeTimeSpeedComp>> requests_;
  engine::ecs::EcsFilter<engine::ecs::Inc<TimeControlComp>> controls_;
  engine::ecs::Custom<engine::scene::Time> time_;
  // The fixed step at time scale 1.
  float _defaultFixedDeltaTime = engine::scene::Time::kDefaultFixedDeltaTime;
};

}  // namespace tarnwell::core::ecs::time_control
