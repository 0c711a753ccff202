#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"

namespace tarnwell::core::ecs::common {

// Objects that follow another transform; the follow ends when the source is gone.
class CopyTransformSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<CopyTransformComp, GameObjectComp>> filter_;
};

// Serves local-scale requests.
class ChangeTransformSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<ChangeTransformScaleComp, GameObjectComp>> filter_;
};

// Timed straight moves; the last frame puts the object exactly at the end.
class LerpTransformSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<GameObjectComp, LerpTransformComp>> filter_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::common
