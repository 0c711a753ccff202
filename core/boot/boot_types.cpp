/*
 * Ties the names that scene data uses for the start-up components to their C++ classes, so a
 * changed string no longer matches scenes that hold the old one.
 */
#include "core/boot/boot_types.h"

#include "core/boot/entry_point.h"
#include "core/levels/level_entry_point.h"
#include "core/runner/ecs_systems_runner.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::core {

void RegisterBootTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<EntryPoint>("EntryPoint");
  registry.Register<levels::LevelEntryPoint>("LevelEntryPoint");
  registry.Register<ecs::EcsSystemsRunner>("EcsSystemsRunner");
}

}  // namespace tarnwell::core
