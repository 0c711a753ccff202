#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "tools/voxelgen/voxelgen.h"

namespace tarnwell::tools::voxelgen {

inline constexpr const char* kHelicopterPrefab = "Prefabs/Police/Helicopter";
// The helicopter flies this high (m) above the street its root follows.
inline constexpr float kHelicopterHover = 8.0f;
inline constexpr float kHelicopterHealth = 300.0f;

// The police helicopter: 6 x 5 x 14 voxels of half a metre, the nose at +z, the rotor on top.
Grid HelicopterModel();

// The helicopter template: a root on "Traffic" at street level with its entity, a body with
// gravity held in the air by its constraints (its collider and model ride kHelicopterHover above
// the root), helicopter and fire-able links with the "Smoke", "Fire" and "Explosion" effects (off)
// and a camera impulse source, health, a plain agent, and a gun holder with its detection sphere
// and gun.
nlohmann::ordered_json HelicopterPrefab();

std::vector<ShippedModel> HelicopterModels();

}  // namespace tarnwell::tools::voxelgen
