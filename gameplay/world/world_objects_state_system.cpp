/*
 * Decides at level start which configured world objects appear, and opens or closes the roads they
 * block. Init makes one entity per configured entry, then runs the destroy pass and the spawn pass
 * over the same list. The passes only add components: the destruction, the prefab creation and the
 * way point changes are left to the systems that read them.
 */
#include "gameplay/world/world_objects_state_system.h"

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/services/service_locator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/world/traffic_control_components.h"
#include "gameplay/world/world_objects_state_components.h"

namespace tarnwell::core::ecs::world_state {

void WorldObjectsStateSystem::Init(engine::ecs::EcsSystems&) {
  configs::GameConfig* config = nullptr;
  restrictions::RestrictionsProcessor* processor = nullptr;
  // Both services are needed, because the entries come from one and the decisions from the other.
  // Without either, no entities are made.
  if (!ServiceLocator::TryGet(config) || !ServiceLocator::TryGet(processor)) {
    engine::scene::LogError(
        "WorldObjectsStateSystem: no game configuration or restrictions service; the world "
        "objects stay as the level has them");
    return;
  }
  // Points into the configuration service's object, which must therefore outlive this system's use
  // of it.
  _config = &config->WorldObjectsStateConfig;
  _restrictions = processor;
  std::vector<int> entities;
  auto& spawns = world_->GetPool<SpawnWorldObjectComp>();
  // The entities keep the order of SpawnData, so an index into the list is also the index of the
  // configured entry.
  for (const configs::WorldObjectSpawnData& data : _config->SpawnData) {
    const int entity = world_->NewEntity();
    spawns.Add(entity).Data = data;
    entities.push_back(entity);
  }
  // Destruction goes first, so an entry that passes both restrictions is dropped and never
  // spawned.
  DestroyPass(entities);
  SpawnPass(entities);
}

void WorldObjectsStateSystem::DestroyPass(const std::vector<int>& entities) {
  auto& spawns = world_->GetPool<SpawnWorldObjectComp>();
  auto& destroys = world_->GetPool<common::DestroyComp>();
  for (int entity : entities) {
    if (!spawns.Has(entity)) continue;
    if (!_restrictions->IsPasses(spawns.Get(entity).Data.DestroyRestriction)) continue;
    // The object is gone, so the traffic may use its road again.
    if (spawns.Get(entity).Data.BlockWaypoints.use) RequestWaypoints(true, entity);
    if (!destroys.Has(entity)) destroys.Add(entity);
    spawns.Del(entity);
  }
}

void WorldObjectsStateSystem::SpawnPass(const std::vector<int>& entities) {
  auto& spawns = world_->GetPool<SpawnWorldObjectComp>();
  auto& objects = world_->GetPool<common::GameObjectComp>();
  auto& requests = world_->GetPool<common::SpawnPrefabComp>();
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const int entity = entities[i];
    // Skips entries the destroy pass dropped, and entities that already have an object, so a
    // second one is not requested.
    if (!spawns.Has(entity) || objects.Has(entity)) continue;
    const configs::WorldObjectSpawnData& data = spawns.Get(entity).Data;
    if (!_restrictions->IsPasses(data.SpawnRestriction)) continue;
    auto prefab = Template(data.ResourcePath, i);
    // An entry without a usable template is left out before its way points are touched, so no road
    // is closed for an object that will not appear.
    if (!prefab) continue;
    // No pose: the template's root is made at the world origin.
    common::SpawnPrefabComp& spawn = requests.Add(entity);
    spawn.Prefab = std::move(prefab);
    spawn.Entity = entity;
    // Together with Entity, this asks for the object to be put on the entry's own entity, so the
    // object and its SpawnWorldObjectComp stay together.
    spawn.ReuseEntity = true;
    if (data.BlockWaypoints.use) RequestWaypoints(false, entity);
  }
}

// The index serves the log alone: the third entry is reported as
// WorldObjectsStateConfig.SpawnData[2].ResourcePath.
engine::scene::Ref<engine::scene::GameObject> WorldObjectsStateSystem::Template(
    const std::string& path, std::size_t index) const {
  const std::string field =
      "WorldObjectsStateConfig.SpawnData[" + std::to_string(index) + "].ResourcePath";
  // CheckPath gives a reason when it rejects a path, so a malformed path is reported differently
  // from a valid one that finds nothing.
  if (auto why = engine::scene::Resources::CheckPath(path)) {
    engine::scene::LogError("WorldObjectsStateSystem: " + field + ": " + *why);
    return {};
  }
  engine::scene::Ref<engine::scene::GameObject> found;
  // With no scene nothing is loaded, and the result is the same error as for an unknown path.
  if (scene_) found = scene_->GetResources().Load<engine::scene::GameObject>(path);
  if (!found) {
    engine::scene::LogError("WorldObjectsStateSystem: " + field + " '" + path +
                            "' names no template");
  }
  return found;
}

void WorldObjectsStateSystem::RequestWaypoints(bool enable, int entity) {
  const configs::WaypointsBlockData& block =
      world_->GetPool<SpawnWorldObjectComp>().Get(entity).Data.BlockWaypoints;
  // The request gets a new entity, apart from the world object's, so it survives the object's
  // destruction. The traffic control keeps it until the traffic has answered, which lets Init send
  // it before the traffic has started.
  auto& request =
      world_->GetPool<traffic::ControlTrafficWaypointsByNamesComp>().Add(world_->NewEntity());
  request.Enable = enable;
  request.Center = block.position;
  request.Names = block.names;
}

}  // namespace tarnwell::core::ecs::world_state
