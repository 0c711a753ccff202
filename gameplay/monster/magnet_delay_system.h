#pragma once

#include "core/physics/physics_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/magnet_components.h"

namespace tarnwell::core::ecs::vulkrag {

// Counts magnet delays down; when one ends the object's rigid body stops moving (kinematic).
class MagnetDelaySystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(delayed_, rigidbodies_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<MagnetDelayComp>> delayed_;
  engine::ecs::EcsPool<physics::RigidbodyComp>* rigidbodies_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::vulkrag
