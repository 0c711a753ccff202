#include "gameplay/camera/remote_camera_config_provider.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"

namespace tarnwell::camera {
namespace {

class RemoteCameraConfigProviderTest : public ::testing::Test {
 protected:
  RemoteCameraConfigProviderTest() {
    std::filesystem::remove_all(dir);
    engine::scene::SettingsStore::OpenMain(dir);
    engine::scene::SetLogEcho(false);
  }
  ~RemoteCameraConfigProviderTest() override {
    engine::scene::SetLogEcho(true);
    engine::scene::SettingsStore::CloseMain();
    std::filesystem::remove_all(dir);
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "tarnwell_remote_camera_config_test";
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
  RemoteCameraConfigProvider fresh;
  EXPECT_FALSE(fresh.TryPullRemoteData(config));
}

}  // namespace
}  // namespace tarnwell::camera
