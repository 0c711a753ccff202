#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"

namespace tarnwell::core::ecs::common {

// Counts sleep down and wakes the entity at 0 or below.
class SleepSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<SleepComp>> filter_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Counts lifetimes down and asks for the destruction of entities whose lifetime ran out.
class LifetimeSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_, destroys_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<lifetime::LifetimeComp>, engine::ecs::Exc<DestroyComp>>
      filter_;
  engine::ecs::EcsPool<DestroyComp>* destroys_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::common
