#pragma once

#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// Scores of the city's breakable things: a building's is its share of voxels, so a bite of it
// pays the same anywhere; props give a fixed amount (cars carry theirs in their templates).
int BuildingScore(int voxels);
int PropScore(const std::string& model);

// Smallest monster sizes (metres, as the size table's `Size`): anything may be chipped from the
// first level; props are swallowed whole from the second or third, cars from the fourth, the
// smallest houses only by the last level.
inline constexpr float kDamageSize = 3.0f;
float PropSwallowSize(const std::string& model);
inline constexpr float kHouseSwallowSize = 36.0f;
// Buildings this low (metres) count as houses.
inline constexpr float kHouseHeight = 9.0f;
// Share of voxels still standing at which a rubble-spawning building drops its rubble.
inline constexpr float kRubbleThreshold = 0.3f;
inline constexpr const char* kRubblePrefab = "Prefabs/Rubble";
inline constexpr const char* kRubbleModel = "Voxels/City/Rubble";

// Numbers as written: floats rounded to 1/100 so files carry no float noise.
double Round(float v);
nlohmann::ordered_json Vec(const glm::vec3& v);

// Hands out the ids that objects and components of the level file refer to each other by.
class Ids {
 public:
  explicit Ids(int first) : next_(first) {}
  int Next() { return next_++; }

 private:
  int next_;
};

// The level objects of one building, prop or parked car, in metres; their voxel models carry the
// world scale. A parked car is a copy of the car template of its model's colour.
nlohmann::ordered_json BuildingObject(const Placement& p, int index, Ids& ids);
nlohmann::ordered_json PropObject(const Placement& p, Ids& ids);
nlohmann::ordered_json CarObject(const Placement& p);

// The rubble that some buildings drop, and its template.
voxelgen::Grid RubbleModel();
nlohmann::ordered_json RubblePrefabDocument(const glm::ivec3& size);

}  // namespace tarnwell::tools::citygen
