/*
 * Checks that items stored by the real items service appear in the summary the game's executable
 * prints. The test first runs the executable on an empty data directory, then fills the settings
 * store in-process and saves it, then runs the executable again on the same directory. The
 * settings file is the only link between the two processes, so the save has to come before the
 * later runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/app_version.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/settings_store.h"
#include "gameplay/items/items_service.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace {

namespace fs = std::filesystem;
using tarnwell::core::ServiceLocator;
using tarnwell::core::data::PlayerDataProvider;
using tarnwell::core::items::ItemsService;
using tarnwell::core::items::ItemType;

// The executable's output lines that start with `prefix`, after a short headless run.
std::string RunLine(const fs::path& dataDir, const std::string& prefix) {
  const std::string command = std::string(TARNWELL_EXECUTABLE) +
                              " --headless --frames 5 --data-dir '" + dataDir.string() +
                              "' 2>/dev/null";
  // Closing the pipe with pclose waits for the child to exit, so one run has ended before the
  // caller can start the next on the same directory.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // The failure is returned as text, so the caller's comparison fails and shows the command.
  if (!pipe) return "cannot run " + command;
  std::string found;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get())) {
    const std::string line = buffer.data();
    // A later match replaces an earlier one, and the result stays empty if no line starts with the
    // prefix.
    if (line.rfind(prefix, 0) == 0) found = line.substr(0, line.find('\n'));
  }
  return found;
}

class InventoryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("tarnwell_inventory_run_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(InventoryRun, AStoredInventoryShowsInEverySummary) {
  EXPECT_EQ(RunLine(dir_, "tarnwell: inventory:"), "tarnwell: inventory: money 0");
  {
    // Items given through the real service, as an earlier run of the game keeps them.
    engine::scene::SettingsStore store(dir_ / engine::scene::SettingsStore::kFileName);
    PlayerDataProvider::SetInstance(std::make_unique<PlayerDataProvider>(
        store, tarnwell::core::data::kApplicationVersion, PlayerDataProvider::GameRecordTypes()));
    ServiceLocator::Reg(std::make_shared<tarnwell::analytics::AnalyticsTracker>(), true);
    ItemsService items({});
    items.Initialize();
    // Tickets are given before money, yet the expected summary names money first: its order is not
    // the order of giving.
    items.Give(ItemType::Ticket, 2);
    items.Give(ItemType::Money, 25);
    ASSERT_TRUE(store.Save());
    // The instance is static and was built on store, so it is dropped before store goes out of
    // scope.
    PlayerDataProvider::SetInstance(nullptr);
    ServiceLocator::Clear();
  }
  // The second run shows that the first one left the stored inventory intact.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(RunLine(dir_, "tarnwell: inventory:"), "tarnwell: inventory: money 25, ticket 2")
        << "run " << run;
  }
}

}  // namespace
