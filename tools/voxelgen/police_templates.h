#pragma once

#include <nlohmann/json.hpp>

#include "tools/voxelgen/humanoid.h"

namespace tarnwell::tools::voxelgen {

// The police the enemy waves send: an officer on foot and a car that brings two of them.
inline constexpr const char* kPoliceOfficerPrefab = "Prefabs/Police/PoliceOfficer";
inline constexpr const char* kPoliceUnitCarPrefab = "Prefabs/Police/PoliceCar";
// The officer's part models are "Voxels/People/Police_<part>".
inline constexpr const char* kPoliceFigure = "Police";
inline constexpr int kPoliceCarOfficers = 2;
inline constexpr float kInsanePoliceCarProbability = 0.2f;

// Navy uniform, black shoes and hair.
HumanColors PoliceColors();

// A person in police colours on the police side: a police unit with a detection sphere, an
// automatic holder always in battle with a police pistol, on a navigation agent.
nlohmann::ordered_json PoliceOfficerPrefab();
// The police car (flashing light, physical wheels) as a police unit carrying officers.
nlohmann::ordered_json PoliceUnitCarPrefab();

}  // namespace tarnwell::tools::voxelgen
