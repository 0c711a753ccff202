/*
 * Starts the game twice on one data directory and compares which analytics events each start
 * delivers. StartGame opens the settings, builds a world, loads the Boot scene and then the game,
 * and reads the events back from the log. All that passes from one start to the next is what was
 * saved in the directory, because the player data instance and the services are cleared on both
 * sides.
 */
#include "app/game_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/component_types.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::app {
namespace {

namespace fs = std::filesystem;

struct StartLog {
  std::vector<std::string> delivered;  // event ids, or step ids of funnel steps
  // Holds the text of messages logged as anything but plain Log.
  std::vector<std::string> problems;
};

// One start of the game on the data directory, as main runs it, up to the first level.
StartLog StartGame(const fs::path& dataDir) {
  // The store is opened before anything else so that the start reads the saved state of this
  // directory.
  engine::scene::SettingsStore::OpenMain(dataDir);
  core::data::PlayerDataProvider::SetInstance(nullptr);
  core::ServiceLocator::Clear();
  StartLog log;
  engine::scene::SetLogEcho(false);
  const auto subscription = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type != engine::scene::LogType::Log) {
      log.problems.push_back(m.message);
    } else if (m.message.rfind("Analytic Event:\n", 0) == 0) {
      const auto step = m.message.find("Key: step_id, Value: ");
      // 21 is the length of the searched step_id text and 4 that of "Id: ", so the cut begins
      // right after the label and ends at the next comma or line break. "Id: SessionStart," gives
      // SessionStart.
      const std::size_t from = step != std::string::npos ? step + 21 : m.message.find("Id: ") + 4;
      log.delivered.push_back(m.message.substr(from, m.message.find_first_of(",\n", from) - from));
    }
  });
  engine::serial::TypeRegistry registry;
  RegisterComponentTypes(registry);
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  // The types have to be installed before the Boot scene is loaded from its file.
  engine::serial::Install(world, registry);
  PrepareGame(world);
  world.Scenes().LoadScene("Boot");
  LoadGame(world);
  engine::scene::SetLogEcho(true);
  // Saved before closing, so that the next start finds on disk what this one recorded.
  engine::scene::SettingsStore::Main().Save();
  engine::scene::SettingsStore::CloseMain();
  core::data::PlayerDataProvider::SetInstance(nullptr);
  core::ServiceLocator::Clear();
  return log;
}

TEST(GameStart, AFirstStartSendsTheLaunchStepsAndALaterOneOnlyTheSessionEvents) {
  const fs::path dir =
      fs::temp_directory_path() / ("tarnwell_game_start_test_" + std::to_string(getpid()));
  // Remains of an earlier run would turn the first start into a later one.
  fs::remove_all(dir);
  const StartLog first = StartGame(dir);
  EXPECT_EQ(first.delivered,
            (std::vector<std::string>{"00_01_install", "00_02_launchscreen_loading_start",
                                      "SessionStart", "UserStatus", "00_04_core_loading_start",
                                      "00_05_core_loading_end"}));
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(first.problems.empty()) << first.problems.front();

  const StartLog second = StartGame(dir);
  EXPECT_EQ(second.delivered, (std::vector<std::string>{"SessionStart", "UserStatus"}));
  // The second start attempts three funnel steps again, and each ends up as a problem instead of a
  // delivery; the install step is not among them.
  ASSERT_EQ(second.problems.size(), 3u);
  for (const std::string& problem : second.problems) {
    EXPECT_EQ(problem.rfind("Event Analytic Event:\nId: Funnel,", 0), 0u) << problem;
    EXPECT_EQ(problem.find("00_01_install"), std::string::npos);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tarnwell::app
