/*
 * Lets editor-wired calls reach the level hooks by method name and declares their events as stored
 * fields. InvokeMethod compares the name exactly, ignores the argument, and returns whether the
 * name was known.
 */
#include "gameplay/world/level_hooks.h"

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/world/flatten_hierarchy.h"

namespace tarnwell::core::ecs::world_state {

void LevelFail::DeclareFields(engine::serial::Fields<LevelFail>& fields) {
  // The string is the field's stored name and is independent of the member's name in C++.
  fields.Add("LevelFailed", &LevelFail::LevelFailed);
}

bool LevelFail::InvokeMethod(std::string_view method, const std::string&) {
  // An unknown name, or one in other case such as "failLevel", raises nothing and gives false.
  if (method != "FailLevel") return false;
  FailLevel();
  return true;
}

void LevelFinish::DeclareFields(engine::serial::Fields<LevelFinish>& fields) {
  fields.Add("LevelFinished", &LevelFinish::LevelFinished);
}

bool LevelFinish::InvokeMethod(std::string_view method, const std::string&) {
  if (method != "FinishLevel") return false;
  FinishLevel();
  return true;
}

// Nothing is declared because the hook has no data of its own.
void LevelStart::DeclareFields(engine::serial::Fields<LevelStart>&) {}

bool LevelStart::InvokeMethod(std::string_view method, const std::string&) {
  if (method != "Init") return false;
  Init();
  return true;
}

void RegisterWorldStateTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<FlattenHierarchy>("FlattenHierarchy");
  registry.Register<LevelFail>("LevelFail");
  registry.Register<LevelFinish>("LevelFinish");
  registry.Register<LevelStart>("LevelStart");
}

}  // namespace tarnwell::core::ecs::world_state
