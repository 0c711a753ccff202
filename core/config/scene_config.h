#pragma once

#include "core/common/prefab_factory.h"
#include "core/services/service_locator.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/serial/fields.h"

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::sound {
class SoundController;
}

namespace tarnwell::core::configs {

// The boot scene's links to its scene-held services. Registered at boot; its initialisation
// hands the game world to the object factory.
class SceneConfig final : public engine::scene::Behaviour, public IInitializableService {
 public:
  engine::scene::Ref<ecs::common::PrefabFactory> PrefabFactory;
  // The sound controller component of the boot scene.
  engine::scene::Ref<sound::SoundController> SoundController;

  // Gives the factory the EcsWorld from the service registry (which must hold one).
  void Initialize() override;

  static void DeclareFields(engine::serial::Fields<SceneConfig>& fields);
};

// Registers the scene component types of the configuration area.
void RegisterConfigTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::configs
