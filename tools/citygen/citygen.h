#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "tools/voxelgen/voxelgen.h"

namespace tarnwell::tools::citygen {

struct CityOptions {
  std::uint64_t Seed = 0x7a12e11c17ULL;
  int BlocksX = 3;
  int BlocksZ = 3;
};

// A voxel is half a metre: the city's voxel objects carry this scale, and every placement below is
// in metres.
inline constexpr float kVoxelSize = 0.5f;

enum class Kind { Street, Crossing, Block, CarPark, Building, Prop, Car };

// One cluster of a tall building: its model, laid `OffsetY` voxels above the building's foot.
struct Part {
  std::string Model;
  int OffsetY = 0;
  int Voxels = 0;
};

// One voxel object of the level: its model and its footprint on the ground, in metres.
struct Placement {
  std::string Name;
  Kind What = Kind::Prop;
  std::string Model;  // resource path, e.g. "Voxels/City/Building_03"
  glm::vec3 Position{0.0f};
  int Yaw = 0;          // degrees, a multiple of 90
  glm::vec3 Min{0.0f};  // world box it takes
  glm::vec3 Max{0.0f};
  glm::ivec3 Size{0};       // of the model, in voxels
  int Voxels = 0;           // solid cells of the model
  std::vector<Part> Parts;  // a tall building's clusters, bottom first; empty for one model
};

struct CityModel {
  std::string Path;  // resource path without extension
  voxelgen::Grid Grid;
};

struct City {
  std::vector<CityModel> Models;
  std::vector<Placement> Placements;
  glm::vec3 ExtentMin{0.0f};
  glm::vec3 ExtentMax{0.0f};
  glm::vec3 CameraPosition{0.0f};
  glm::vec3 CameraEuler{0.0f};    // degrees
  glm::vec3 SpawnPosition{0.0f};  // the player's spawn point, on a street
  int SpawnYaw = 0;               // degrees, facing along the street
  nlohmann::ordered_json Scene;   // the level scene document
};

// The resource path of the default camera rig template that goes with the city.
inline constexpr const char* kCameraRigPrefab = "Prefabs/CameraRig";

// The city district for these options; the same options always give the same city.
City GenerateCity(const CityOptions& options = {});

// The files of the city below an assets folder: scenes/City.scene.json, the camera rig template
// and resources/<model>.bytes for every model, as (relative path, bytes).
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> CityFiles(const City& city);

// Writes those files below `assetsRoot`. Throws std::runtime_error naming a file it cannot write.
void WriteCity(const City& city, const std::filesystem::path& assetsRoot);
void WriteFiles(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                const std::filesystem::path& assetsRoot);

}  // namespace tarnwell::tools::citygen
