#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/serial/config_asset.h"

namespace tarnwell::core::configs {

struct WaypointsBlockData {
  bool use = false;
  std::vector<std::string> names;
  glm::vec3 position{0, 0, 0};
};

// An object that exists only while its restrictions say so. Restriction records are kept as
// their JSON for the restrictions service to read.
struct WorldObjectSpawnData {
  std::string ResourcePath;
  WaypointsBlockData BlockWaypoints;
  std::vector<nlohmann::json> SpawnRestriction;
  std::vector<nlohmann::json> DestroyRestriction;
};

struct WorldObjectsStateConfig {
  std::vector<WorldObjectSpawnData> SpawnData;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WaypointsBlockData, use, names, position)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WorldObjectSpawnData, ResourcePath, BlockWaypoints,
                                                SpawnRestriction, DestroyRestriction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WorldObjectsStateConfig, SpawnData)

}  // namespace tarnwell::core::configs
