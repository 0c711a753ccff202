#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gameplay/items/restriction_json.h"

namespace tarnwell::core::configs {

// One level of the catalogue. The light settings are a configuration asset's resource path;
// the restrictions decide whether the level may be chosen.
struct LevelConfig {
  std::string Id;
  std::string Scene = "Scenes/City";
  std::string LightSettings;
  restrictions::RestrictionList Restrictions;
};

// The level catalogue in priority order.
struct LevelsConfig {
  std::vector<LevelConfig> Levels;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelConfig, Id, Scene, LightSettings, Restrictions)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelsConfig, Levels)

}  // namespace tarnwell::core::configs
