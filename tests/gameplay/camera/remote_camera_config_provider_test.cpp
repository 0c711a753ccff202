/*
 * Checks that a camera config provider retries after a miss but keeps an override once found. The
 * fixture opens the main settings store in a scratch directory, mutes log echo, and undoes both
 * afterwards.
 */
#include "gameplay/camera/remote_camera_config_provider.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "tests/scratch_dir.h"

namespace tarnwell::camera {
namespace {

class RemoteCameraConfigProviderTest : public ::testing::Test {
 protected:
  RemoteCameraConfigProviderTest() {
    engine::scene::SettingsStore::OpenMain(dir);
    engine::scene::SetLogEcho(false);
  }
  ~RemoteCameraConfigProviderTest() override {
    engine::scene::SetLogEcho(true);
    engine::scene::SettingsStore::CloseMain();
  }
  // As a member, the directory exists before the constructor body opens the store in it and is
  // destroyed after the destructor body has closed the store.
  const tarnwell::tests::ScratchDir dir{"remote_camera_config"};
};

TEST_F(RemoteCameraConfigProviderTest, AFoundOverrideIsCachedAndNoneIsReadAgain) {
  RemoteCameraConfigProvider provider;
  std::optional<RemoteCameraConfig> config;
  EXPECT_FALSE(provider.TryPullRemoteData(config));
  RemoteCameraConfigProvider::SetOverrideConfigData(R"({"Prefab":"Rigs/Close"})");
  ASSERT_TRUE(provider.TryPullRemoteData(config)) << "an empty cache reads the store again";
  EXPECT_EQ(config->Prefab, "Rigs/Close");
  RemoteCameraConfigProvider::SetOverrideConfigData("");
  ASSERT_TRUE(provider.TryPullRemoteData(config)) << "the found override stays cached";
  EXPECT_EQ(config->Prefab, "Rigs/Close");
  // The cache belongs to the instance: a new provider has to ask the store itself.
  RemoteCameraConfigProvider fresh;
  EXPECT_FALSE(fresh.TryPullRemoteData(config));
}

}  // namespace
}  // namespace tarnwell::camera
