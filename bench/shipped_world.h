#pragma once

#include <memory>

#include "app/component_types.h"
#include "app/game_loaders.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"

// A world over the shipped assets with the game's component types, loaders and tasks, and an
// empty "Level" scene, for benchmarks that instantiate the shipped templates.
struct ShippedWorld {
  engine::serial::TypeRegistry registry;
  std::unique_ptr<engine::scene::World> scene;
  engine::scene::PhaseRegistration tasks;

  ShippedWorld() {
    tarnwell::app::RegisterComponentTypes(registry);
    engine::scene::WorldOptions options;
    options.assetsRoot = TARNWELL_ASSETS_DIR;
    scene = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*scene, registry);
    tarnwell::app::InstallGameLoaders(*scene);
    tasks = engine::tasks::AttachScheduler(*scene);
    scene->Scenes().CreateScene("Level");
  }
};
