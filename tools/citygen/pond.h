#pragma once

#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// The park's pond: where it lies in the park block (block-local, in voxels).
inline constexpr float kPondX = 9.0f;
inline constexpr float kPondZ = 34.0f;
inline constexpr int kPondWidth = 14;
inline constexpr int kPondDepth = 8;
// The navigation mesh's area of the pond and its boat: walkers leave it out of their masks, so
// nobody walks across the water.
inline constexpr int kPondArea = 1;

// The voxel models of the pond's water and its boat.
std::vector<CityModel> PondModels();

// The pond of the park whose block starts at (x, z) of the world (metres): its water on the grass,
// a water volume that lifts debris, props and cars and splashes, and a small boat floating on it.
nlohmann::ordered_json PondObject(float blockX, float blockZ);

// Adds the pond of the city's park (if it has one) to the city's objects, where the navigation
// bake sees it.
void AddPond(const City& city, nlohmann::ordered_json& cityObjects);

}  // namespace tarnwell::tools::citygen
