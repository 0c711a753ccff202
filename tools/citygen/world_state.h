#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// A roadworks barrier across the +x lane of the street from crossing (0, 0) to (1, 0); the
// world-object state spawns it, blocking that lane's two way points, until the saved level
// reaches 3.
inline constexpr const char* kRoadworksPrefab = "Prefabs/World/RoadworksBarrier";
inline constexpr const char* kRoadworksModel = "Voxels/City/RoadworksBarrier";
inline constexpr const char* kTrafficLightModel = "Voxels/City/TrafficLight";

// The barrier's and the traffic lights' models.
std::vector<CityModel> WorldStateModels();
// The barrier's template: its root at the world origin (where the world-object state makes it),
// the barrier itself on the lane.
nlohmann::ordered_json RoadworksPrefabDocument(const City& city);
// The barrier's entry of the game configuration's WorldObjectsStateConfig.SpawnData.
nlohmann::ordered_json RoadworksSpawnData(const City& city);

// Drawn-only traffic lights on two corners of every crossing, grouped per crossing under one
// FlattenHierarchy that makes them root objects at the level's start.
void AddDressing(const City& city, nlohmann::ordered_json& objects);

}  // namespace tarnwell::tools::citygen
