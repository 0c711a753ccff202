#pragma once

#include <string>

#include "core/events/game_event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tasks/task.h"

namespace engine::scene {
class World;
}

namespace tarnwell::core::ecs {
class EcsSystemsRunner;
}

namespace tarnwell::core::levels {

// Loads and unloads level scenes next to the boot scene, and knows the loaded level's runner.
class LevelLoader {
 public:
  explicit LevelLoader(engine::scene::World& world) : world_(world) {}

  events::GameEvent<std::string> LevelLoaded;
  events::GameEvent<std::string> LevelUnloaded;

  // Loads the scene additively and takes the runner from its first root that has one. A scene
  // that cannot be read throws, naming the file and the JSON path.
  engine::tasks::Task<> LoadAsync(std::string levelName);
  // Tears the runner down (and with it every entity) and removes the traffic manager, unloads
  // the scene, then destroys the object factory's pooled objects. A scene that never loaded is
  // not unloaded.
  engine::tasks::Task<> UnloadAsync(std::string levelName);

  const engine::scene::Ref<ecs::EcsSystemsRunner>& LevelSystemsRunner() const {
    return _levelSystemsRunner;
  }

 private:
  engine::scene::World& world_;
  engine::scene::Ref<ecs::EcsSystemsRunner> _levelSystemsRunner;
  engine::scene::Scene loadedScene_;
};

}  // namespace tarnwell::core::levels
