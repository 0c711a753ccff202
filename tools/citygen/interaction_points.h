#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// The indicator over a usable point and the label of a locked one, as configured by the game.
inline constexpr const char* kQuestTargetSmallPrefab = "Prefabs/UI/QuestTargetSmall";
inline constexpr const char* kLevelRestrictedPanelPrefab = "Prefabs/UI/LevelRestrictedPanel";
inline constexpr const char* kQuestMarkerModel = "Voxels/City/QuestMarker";
// Levels the locked points ask for: above a new player's.
inline constexpr int kRobLevel = 3;
inline constexpr int kArrestLevel = 5;

// The floating marker's model.
CityModel QuestMarkerModel();

// Rob points in front of the kiosks (every other one locked at kRobLevel) and arrest points on
// the sidewalk beside the spawn: one locked at kArrestLevel within reach of it, one open.
void AddInteractionPoints(const City& city, nlohmann::ordered_json& objects);

// The indicator's and the panel's templates, as (resource path without extension, document).
std::vector<std::pair<std::string, nlohmann::ordered_json>> InteractionPrefabs();

}  // namespace tarnwell::tools::citygen
