#pragma once

#include "core/common/common_components.h"
#include "core/common/prefab_factory.h"
#include "engine/ecs/ecs_systems.h"

namespace tarnwell::core::configs {
class SceneConfig;
}

namespace tarnwell::core::ecs::common {

// Serves spawn requests of entities that are not asleep through the scene configuration's object
// factory (the injected SceneConfig), and gives
// the bound entity its GameObjectComp. A request that can never be served (no template, a
// template without entity component, an entity to reuse that is not alive) is logged and
// dropped instead of being tried again every frame.
class SpawnSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(filter_, gameObjects_, sceneConfig_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<SpawnPrefabComp>, engine::ecs::Exc<SleepComp>> filter_;
  engine::ecs::EcsPool<GameObjectComp>* gameObjects_ = nullptr;
  engine::ecs::Custom<configs::SceneConfig> sceneConfig_;
};

}  // namespace tarnwell::core::ecs::common
