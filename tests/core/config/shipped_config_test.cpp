/*
 * Loads the config files from the game's asset folder and checks that they parse without a
 * complaint and hold usable values. The fixture opens a world on that folder and gathers every log
 * message above the plain level. The last test writes broken files to a scratch folder and checks
 * how each failure is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/config/game_config.h"
#include "core/data/app_build_info.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/config_asset.h"
#include "tests/scratch_dir.h"

namespace {

using tarnwell::core::configs::GameConfig;
using tarnwell::core::configs::UpgradeType;

class ShippedConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    // Listening starts after world_ is built, so only messages from loading count. Members are
    // destroyed in reverse order, so the subscription goes before the list its callback writes to.
    subscription_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type != engine::scene::LogType::Log) complaints_.push_back(m.message);
    });
  }
  engine::scene::World world_{engine::scene::WorldOptions{TARNWELL_ASSETS_DIR, 0}};
  std::vector<std::string> complaints_;
  engine::scene::LogSubscription subscription_;
};

TEST_F(ShippedConfig, LoadsWithoutAWarning) {
  const GameConfig config = tarnwell::core::configs::LoadGameConfig(world_.GetResources());
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(complaints_.empty()) << complaints_.front();

  const auto& sizes = config.PlayerConfig.SizeData;
  ASSERT_GE(sizes.size(), 5u);
  // Scores and sizes must both rise strictly; two equal neighbours fail.
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    EXPECT_GT(sizes[i].RequiredScore, sizes[i - 1].RequiredScore);
    EXPECT_GT(sizes[i].Size, sizes[i - 1].Size);
  }
  for (UpgradeType type : {UpgradeType::Health, UpgradeType::Size, UpgradeType::Speed}) {
    const auto* levels = config.upgradesConfig.Get(type);
    ASSERT_NE(levels, nullptr);
    // With two rows at least, the loop below checks one paid step or more, and back() has a row to
    // read.
    ASSERT_GE(levels->size(), 2u);
    // Row i prices the step from i to i + 1: every step is paid, the last row is never bought.
    for (std::size_t i = 0; i + 1 < levels->size(); ++i) EXPECT_GT((*levels)[i].cost, 0) << i;
    EXPECT_EQ(levels->back().cost, 0);
  }
  EXPECT_FALSE(config.Levels.Levels.empty());

  tarnwell::build_info::AppBuildInfo info;
  EXPECT_TRUE(tarnwell::build_info::AppBuildInfo::TryReadInfo(info, world_.GetResources()));
  EXPECT_FALSE(info.BuildNumber.empty());
  EXPECT_TRUE(complaints_.empty());
}

// A record with the voxel engine settings' fields, read through the config-asset loader.
struct VoxelEngineSettings {
  bool RunJointsCheckTask = false;
  int MaxFracturesPerObject = 0;
  int IncreaseFractureSizeRadiusThreshold = 0;
  float DefaultVoxelMass = 1;
  float ColliderUpdateCooldown = 0.2f;
  int FracturesSolverDefaultIterations = 1;
};
// Generates the JSON conversions for the record; a key that is absent keeps the default given
// above.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(VoxelEngineSettings, RunJointsCheckTask,
                                                MaxFracturesPerObject,
                                                IncreaseFractureSizeRadiusThreshold,
                                                DefaultVoxelMass, ColliderUpdateCooldown,
                                                FracturesSolverDefaultIterations)

TEST_F(ShippedConfig, VoxelEngineConfigLoadsAsAResource) {
  using Asset = engine::serial::ConfigAsset<VoxelEngineSettings>;
  // The loader for this type has to be registered before Load can return such an asset.
  engine::serial::RegisterConfigAsset<VoxelEngineSettings>(world_.GetResources());
  const auto asset = world_.GetResources().Load<Asset>("VoxelEngineConfig");
  ASSERT_TRUE(asset);
  EXPECT_GE(asset->value.FracturesSolverDefaultIterations, 1);
  EXPECT_GT(asset->value.DefaultVoxelMass, 0);
  EXPECT_TRUE(complaints_.empty());
}

TEST_F(ShippedConfig, ABadResourceIsLoggedWithFileAndField) {
  namespace fs = std::filesystem;
  const tarnwell::tests::ScratchDir root{"shipped_config_bad"};
  fs::create_directories(root / "resources");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(root / "resources" / "Bad.json") << R"({"DefaultVoxelMas": 1})";
  engine::scene::World world(engine::scene::WorldOptions{root, 0});
  using Asset = engine::serial::ConfigAsset<VoxelEngineSettings>;
  engine::serial::RegisterConfigAsset<VoxelEngineSettings>(world.GetResources());
  // A plain Load does not throw on bad content: it returns an empty reference and logs once, as
  // file, field path and problem.
  EXPECT_FALSE(world.GetResources().Load<Asset>("Bad"));
  ASSERT_EQ(complaints_.size(), 1u);
  EXPECT_NE(complaints_[0].find("Bad.json: /DefaultVoxelMas: unknown field"), std::string::npos)
      << complaints_[0];
  std::ofstream(root / "resources" / "NoSizes.json") << R"({"PlayerConfig": {"SizeData": []}})";
  try {
    // LoadGameConfig is stricter and throws. This file parses, but its empty size table is refused
    // under the table's own path.
    tarnwell::core::configs::LoadGameConfig(world.GetResources(), "NoSizes");
    ADD_FAILURE() << "an empty size table was accepted";
  } catch (const engine::serial::ConfigAssetError& e) {
    EXPECT_NE(std::string(e.what()).find("NoSizes.json: /PlayerConfig/SizeData"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(tarnwell::core::configs::LoadGameConfig(world.GetResources(), "Missing"),
               std::runtime_error);
  EXPECT_THROW(tarnwell::core::configs::LoadGameConfig(world.GetResources(), "../GameConfig"),
               std::runtime_error);
}

}  // namespace
