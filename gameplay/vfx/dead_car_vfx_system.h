#pragma once

#include <memory>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_packed_entity.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/render/material.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vfx/feedback_components.h"

namespace tarnwell::core::ecs::vfx {

// A dead car's wreck: at once the explosion (effect, shake, blast), the burnt body and the car
// out of the traffic; after CarExplodedVfxDelay seconds of game time the disappear effect, and 2 s
// later the car is handed to unloading. A car whose object goes inactive meanwhile is unloaded at
// once. The last part runs as a task that touches nothing once its car or level is gone.
class DeadCarVfxSystem final : public engine::ecs::IEcsRunSystem,
                               public engine::ecs::IEcsDestroySystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, wrecks_, config_, time_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;
  void Destroy(engine::ecs::EcsSystems& systems) override;

  // Cars that exploded here, for the run's summary.
  long long Exploded() const { return exploded_; }

  // Takes the entity out of the game: its body dynamic again, UnloadComp, no wreck record.
  static void Unload(engine::ecs::EcsWorld& world, int entity);

 private:
  // What a running disappear sequence needs once it resumes; gone with the system.
  struct Shared {
    engine::ecs::EcsWorld* World = nullptr;
  };

  void Explode(int entity, const car::CarComp& car, const common::GameObjectComp& object);
  engine::render::MaterialPtr DestroyedMaterial();
  static engine::tasks::Task<> Disappear(std::weak_ptr<Shared> shared,
                                         engine::ecs::EcsPackedEntity packed, car::CarComp car,
                                         common::GameObjectComp object);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DeadCarVfxComp, car::CarComp, common::GameObjectComp>>
      wrecks_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> scene_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  long long exploded_ = 0;
};

}  // namespace tarnwell::core::ecs::vfx
