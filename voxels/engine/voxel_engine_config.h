#pragma once

#include <filesystem>

namespace quillast::voxel_engine {

// The engine settings asset, with the defaults of a newly made asset.
struct VoxelEngineConfigData {
  bool RunJointsCheckTask = false;
  int MaxFracturesPerObject = 0;
  int IncreaseFractureSizeRadiusThreshold = 0;
  float DefaultVoxelMass = 1.0f;
  float ColliderUpdateCooldown = 0.2f;  // seconds
  int FracturesSolverDefaultIterations = 1;
};

// Process-wide engine settings. They start at 0 / false and are filled once, on first use, from
// the configuration asset at resource path "VoxelEngineConfig" (VoxelEngineConfig.json below the
// resources root); without that asset they stay at 0 / false. A damaged asset is logged with
// what is wrong and changes nothing.
class VoxelEngineConfig {
 public:
  static constexpr const char* ConfigResourcePath = "VoxelEngineConfig";

  static bool RunJointsCheckTask();
  static int MaxFracturesPerObject();
  static int IncreaseFractureSizeRadiusThreshold();
  static float DefaultVoxelMass();
  static int FracturesSolverDefaultIterations();
  static float ColliderUpdateCooldown();

  // Copies the asset below `resourcesRoot`, when there is one, into the settings. Runs once by
  // itself on first use (with the game's resources root); tests may call it again.
  static void LoadConfig(const std::filesystem::path& resourcesRoot);
  // The settings as they are now (loading them first when not yet done).
  static VoxelEngineConfigData Current();
  // Replaces the settings (tests and tools).
  static void Set(const VoxelEngineConfigData& data);
};

// Reads a settings asset; throws std::runtime_error naming the file and the field on bad input.
VoxelEngineConfigData ReadVoxelEngineConfig(const std::filesystem::path& file);

}  // namespace quillast::voxel_engine
