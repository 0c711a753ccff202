#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"

namespace tarnwell::testing {

// A fresh settings file in a directory of its own, with the game's player-data provider over it.
class PlayerDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tarnwell_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    core::ServiceLocator::Clear();
    OpenProvider();
    logs_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      (m.type == engine::scene::LogType::Log ? infos_ : errors_).push_back(m.message);
    });
  }
  void TearDown() override {
    logs_.Reset();
    core::ServiceLocator::Clear();
    core::data::PlayerDataProvider::SetInstance(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Writes what is in memory to the file and reads it back with a new store and provider.
  void ReopenFromDisk() {
    ASSERT_TRUE(store_->Save());
    core::data::PlayerDataProvider::SetInstance(nullptr);
    store_.reset();
    OpenProvider();
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::scene::SettingsStore> store_;
  engine::scene::LogSubscription logs_;
  std::vector<std::string> infos_;
  std::vector<std::string> errors_;  // warnings and errors

 private:
  void OpenProvider() {
    store_ = std::make_unique<engine::scene::SettingsStore>(dir_ / "settings.json");
    core::data::PlayerDataProvider::SetInstance(std::make_unique<core::data::PlayerDataProvider>(
        *store_, "1.0", core::data::PlayerDataProvider::GameRecordTypes()));
  }
};

}  // namespace tarnwell::testing
