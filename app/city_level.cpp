/*
 * Loads the default level scene additively, so scenes already loaded stay in place.
 */
#include "app/city_level.h"

#include "app/presentation.h"
#include "engine/scene/world.h"

namespace tarnwell::app {

void LoadCityLevel(engine::scene::World& world) {
  world.Scenes().LoadScene(kDefaultLevelScene, engine::scene::LoadSceneMode::Additive);
}

}  // namespace tarnwell::app
