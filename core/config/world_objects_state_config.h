#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/serial/config_asset.h"
#include "gameplay/items/restriction_json.h"

namespace tarnwell::core::configs {

// Traffic way points that the object blocks while it exists.
struct WaypointsBlockData {
  bool use = false;
  std::vector<std::string> names;
  glm::vec3 position{0, 0, 0};
};

// An object that exists only while its restrictions say so: spawned at a level start when its
// destroy restrictions fail and its spawn restrictions pass.
struct WorldObjectSpawnData {
  std::string ResourcePath;
  WaypointsBlockData BlockWaypoints;
  restrictions::RestrictionList SpawnRestriction;
  restrictions::RestrictionList DestroyRestriction;
};

struct WorldObjectsStateConfig {
  std::vector<WorldObjectSpawnData> SpawnData;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WaypointsBlockData, use, names, position)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WorldObjectSpawnData, ResourcePath, BlockWaypoints,
                                                SpawnRestriction, DestroyRestriction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WorldObjectsStateConfig, SpawnData)

}  // namespace tarnwell::core::configs
