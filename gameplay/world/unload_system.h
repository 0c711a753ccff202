#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/render/material.h"
#include "engine/scene/world.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/unload_components.h"

namespace tarnwell::core::ecs::optimization {

// Carries out every unload request in the frame it is seen. A traffic car is repaired and
// handed back to its traffic; a car out of the traffic, a human or a helicopter is destroyed
// (pooled or deleted by the destroy system).
class UnloadSystem final : public engine::ecs::IEcsInitSystem, public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, cars_, humans_, helicopters_, config_, scene_);
  }
  // Loads GameConfig.CarMaterial; a path that names no material is logged here, once.
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

  // Unloads carried out so far, for the run's summary.
  long long Unloads = 0;

 private:
  void HandBack(int entity, car::CarComp& car);
  void ResetRecords(int entity);
  void Destroy(int entity);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<UnloadComp, car::CarComp>> cars_;
  engine::ecs::EcsFilter<engine::ecs::Inc<UnloadComp, common::HumanComp>,
                         engine::ecs::Exc<common::DestroyComp>>
      humans_;
  engine::ecs::EcsFilter<engine::ecs::Inc<UnloadComp, helicopter::HelicopterComp>> helicopters_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::render::MaterialPtr carMaterial_;
};

}  // namespace tarnwell::core::ecs::optimization
