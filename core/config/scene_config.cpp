/*
 * Passes the game world from the service registry to the prefab factory and names both scene links
 * for serialisation.
 */
#include "core/config/scene_config.h"

#include <stdexcept>

#include "engine/ecs/ecs_world.h"
#include "engine/serial/type_registry.h"
#include "presentation/audio/sound_controller.h"

namespace tarnwell::core::configs {

void SceneConfig::Initialize() {
  // Checked first because the next line calls through the link; an unset one fails here with a
  // named error.
  if (!PrefabFactory) throw std::runtime_error("SceneConfig: PrefabFactory is not set");
  PrefabFactory->SetWorld(ServiceLocator::Get<engine::ecs::EcsWorld>());
}

void SceneConfig::DeclareFields(engine::serial::Fields<SceneConfig>& fields) {
  fields.Add("PrefabFactory", &SceneConfig::PrefabFactory)
      .Add("SoundController", &SceneConfig::SoundController);
}

void RegisterConfigTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<SceneConfig>("SceneConfig");
}

}  // namespace tarnwell::core::configs
