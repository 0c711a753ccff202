#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// Resource path of the city's baked navigation mesh, named by the level's NavMeshSurface.
inline constexpr const char* kNavMeshAsset = "Nav/City";

// The city's navigation mesh as the level bakes it from its "City" object once the models are
// meshed, as (path below the assets folder, bytes); the same city always gives the same bytes.
// Throws std::runtime_error when the scene has no "City" surface or a baked object the tool
// cannot mesh (a template copy, a model the city does not make).
std::pair<std::string, std::vector<std::uint8_t>> CityNavMeshFile(const City& city);

}  // namespace tarnwell::tools::citygen
