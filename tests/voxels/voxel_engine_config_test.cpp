/*
 * Checks that the engine configuration has its shipped values without an explicit load, that a
 * load replaces every field, and that a missing or invalid file leaves the current values alone.
 * The configuration is state shared by the whole process, so the test that changes it saves the
 * values first and puts them back at the end. Config files are written to folders from TempRoot.
 */
#include "voxels/engine/voxel_engine_config.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace quillast::voxel_engine {
namespace {

// One folder per process, so that copies of this test running side by side keep apart; it goes
// when the process ends.
std::filesystem::path TempRoot(const char* name) {
  struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tarnwell_voxel_config_" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ignored;
      // The error_code overload does not throw on a file system error; an exception leaving a
      // destructor would end the process.
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  auto root = folder.path / name;
  // Clearing the folder before creating it means the caller gets an empty one even when a name is
  // used twice.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  return root;
}

// Nothing here loads or sets a configuration, so the first read has to bring in the shipped
// values.
TEST(VoxelEngineConfigTest, ShippedAssetIsLoadedOnFirstUse) {
  EXPECT_FLOAT_EQ(VoxelEngineConfig::ColliderUpdateCooldown(), 0.2f);
  EXPECT_FLOAT_EQ(VoxelEngineConfig::DefaultVoxelMass(), 1.0f);
  EXPECT_EQ(VoxelEngineConfig::FracturesSolverDefaultIterations(), 1);
}

TEST(VoxelEngineConfigTest, LoadCopiesEveryFieldAndIgnoresAMissingOrDamagedAsset) {
  const VoxelEngineConfigData before = VoxelEngineConfig::Current();
  const auto root = TempRoot("fields");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before LoadConfig reads it.
  std::ofstream(root / "VoxelEngineConfig.json")
      << R"({"RunJointsCheckTask": true, "MaxFracturesPerObject": 7,
             "IncreaseFractureSizeRadiusThreshold": 4, "DefaultVoxelMass": 2.5,
             "ColliderUpdateCooldown": 0.5, "FracturesSolverDefaultIterations": 3})";
  VoxelEngineConfig::LoadConfig(root);
  const VoxelEngineConfigData d = VoxelEngineConfig::Current();
  EXPECT_TRUE(d.RunJointsCheckTask);
  EXPECT_EQ(d.MaxFracturesPerObject, 7);
  EXPECT_EQ(d.IncreaseFractureSizeRadiusThreshold, 4);
  EXPECT_FLOAT_EQ(d.DefaultVoxelMass, 2.5f);
  EXPECT_FLOAT_EQ(d.ColliderUpdateCooldown, 0.5f);
  EXPECT_EQ(d.FracturesSolverDefaultIterations, 3);

  VoxelEngineConfig::LoadConfig(TempRoot("missing"));  // no asset: nothing changes
  EXPECT_EQ(VoxelEngineConfig::MaxFracturesPerObject(), 7);

  const auto bad = TempRoot("bad");
  std::ofstream(bad / "VoxelEngineConfig.json") << R"({"FracturesSolverDefaultIterations": 0})";
  // Zero iterations is rejected. Reading the file directly throws, while LoadConfig below swallows
  // the failure and keeps the 3 loaded earlier.
  EXPECT_THROW(ReadVoxelEngineConfig(bad / "VoxelEngineConfig.json"), std::runtime_error);
  VoxelEngineConfig::LoadConfig(bad);
  EXPECT_EQ(VoxelEngineConfig::FracturesSolverDefaultIterations(), 3);
  VoxelEngineConfig::Set(before);
}

}  // namespace
}  // namespace quillast::voxel_engine
