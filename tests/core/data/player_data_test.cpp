/*
 * Runs the player's saved records against a real settings store in a temporary directory. A
 * provider loads the records from the store by key, the records write themselves back as JSON
 * text, and the migration system then compares the save version and may wipe the store. The
 * fixture mirrors that start order in Boot, while tests that need the state before migration call
 * Start alone. Store, logs and directory are shared through the fixture, so the logs gather
 * messages until a test clears them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/app_build_info.h"
#include "core/data/levels_player_data.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_points_data.h"
#include "core/data/player_save_data.h"
#include "core/data/save_migration.h"
#include "core/data/save_version_data.h"
#include "core/data/settings_player_data.h"
#include "engine/scene/settings_store.h"

namespace {

namespace fs = std::filesystem;
using engine::scene::SettingsStore;
using tarnwell::core::data::DataLog;
using tarnwell::core::data::PlayerDataProvider;
using tarnwell::core::player_data::PlayerSaveData;
using tarnwell::level::player_data::LevelsPlayerData;
using tarnwell::player::player_data::PlayerPointsData;
using tarnwell::player_data_system::SaveMigrationSystem;
using tarnwell::player_data_system::SaveVersionData;
using tarnwell::settings::SettingsPlayerData;

// Stands for records that take the install version on a start without a stored save version.
struct InstallVersionContent {
  int installVersion = 0;
};
TARNWELL_PLAYER_DATA_CONTENT(InstallVersionContent, installVersion)
class InstallVersionData
    : public tarnwell::core::data::PlayerDataBase<InstallVersionContent, InstallVersionData> {
 public:
  static constexpr const char* kTypeName = "InstallVersionData";
  // Saves at once, because the value has to be in the store for later starts, where this hook is
  // not called again. The counter lets tests tell a start that called the hook from one that
  // loaded the stored value.
  void OnNoStoredVersion(int version) override {
    ++calls;
    Data().installVersion = version;
    SaveData();
  }
  int calls = 0;
};

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the test's name, so tests running side by side do not share a settings
    // file. Removing it first drops what an aborted run may have left.
    dir_ = fs::temp_directory_path() /
           ("player_data_test_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    store_ = std::make_unique<SettingsStore>(dir_ / "settings.json");
  }
  void TearDown() override {
    // The store goes before its directory, so nothing its destructor does with the file can come
    // after the removal.
    store_.reset();
    fs::remove_all(dir_);
  }

  // The info callback comes first and the error callback second. Both capture the fixture, so a
  // DataLog must not be called after the test has ended.
  DataLog Log() {
    return {[this](const std::string& m) { info_.push_back(m); },
            [this](const std::string& m) { errors_.push_back(m); }};
  }
  std::unique_ptr<PlayerDataProvider> Start(const std::string& version = "1.0.0") {
    auto types = PlayerDataProvider::GameRecordTypes();
    // Adds the test record to the game's own list, so it goes through the same loading as the
    // others.
    types.push_back(PlayerDataProvider::Record<InstallVersionData>());
    return std::make_unique<PlayerDataProvider>(*store_, version, types, Log());
  }
  // One start of the game: provider, then the migration the boot runs.
  std::unique_ptr<PlayerDataProvider> Boot(const std::string& version = "1.0.0") {
    auto provider = Start(version);
    // The migration works on records the provider has already loaded, so the provider has to exist
    // first. The migration object ends with this function, the provider is handed on.
    SaveMigrationSystem migration(tarnwell::player_data_system::GameMigrators(version), *provider);
    migration.Run();
    return provider;
  }
  void Reopen() {
    // The old store is destroyed before the new one reads the same file. A provider made earlier
    // still works on the old store, so nothing may be read or saved through it after this call.
    store_.reset();
    store_ = std::make_unique<SettingsStore>(dir_ / "settings.json");
  }

  fs::path dir_;
  std::unique_ptr<SettingsStore> store_;
  std::vector<std::string> info_;
  std::vector<std::string> errors_;
};

TEST_F(PlayerDataTest, EmptyStoreGivesDefaultsAndStoresTheVersion) {
  auto provider = Start("1.2.3");
  // The digits of 1.2.3 joined together give 123. The previous version is 0, which stands for none
  // stored.
  EXPECT_EQ(provider->Version(), 123);
  EXPECT_EQ(provider->PrevVersion(), 0);
  EXPECT_EQ(store_->GetInt("PlayerData_Version"), 123);
  auto& save = provider->GetPlayerDataByType<PlayerSaveData>();
  EXPECT_EQ(save.Data().level, 0);
  EXPECT_EQ(save.PrefsKey(), "PlayerData_PlayerSaveData");
  EXPECT_EQ(provider->GetPlayerDataByType<InstallVersionData>().calls, 1);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerDataTest, RecordsAreStoredAsCompactJsonInDeclarationOrder) {
  auto provider = Start();
  provider->SaveAll();
  EXPECT_EQ(store_->GetString("PlayerData_PlayerSaveData"),
            R"({"level":0,"upgradeHealth":0,"upgradeSize":0,"upgradeSpeed":0})");
  EXPECT_EQ(store_->GetString("PlayerData_SettingsPlayerData"),
            R"({"MuteSounds":false,"MuteMusic":false,"DisableVibro":false})");
  EXPECT_EQ(store_->GetString("PlayerData_LevelsPlayerData"),
            R"({"currentLevelIndex":0,"finishedLevelsCount":0})");
  EXPECT_EQ(store_->GetString("PlayerData_PlayerPointsData"), R"({"currentPlayerPointsCount":0})");
  // No migration has run here, so the version is still unset, and that is written as null and not
  // as an empty string.
  EXPECT_EQ(store_->GetString("PlayerData_SaveVersionData"), R"({"Version":null})");

  // Kept in the store, and on disk once the store saves.
  provider->GetPlayerDataByType<LevelsPlayerData>().SetCurrentLevelIndex(4, true);
  EXPECT_TRUE(store_->IsDirty());
  ASSERT_TRUE(store_->Save());
  Reopen();
  EXPECT_EQ(store_->GetString("PlayerData_LevelsPlayerData"),
            R"({"currentLevelIndex":4,"finishedLevelsCount":0})");
}

TEST_F(PlayerDataTest, StoredTextLoadsLeniently) {
  // The fields come in another order, one is unknown and two are absent. Names decide where a
  // value goes, the unknown one is skipped and the absent ones keep their defaults.
  store_->SetString("PlayerData_PlayerSaveData", R"({"upgradeSize":2,"level":3,"unknown":[1]})");
  store_->SetString("PlayerData_LevelsPlayerData", "null");
  store_->SetString("PlayerData_PlayerPointsData", "");
  auto provider = Start();
  const auto& save = provider->GetPlayerDataByType<PlayerSaveData>();
  EXPECT_EQ(const_cast<PlayerSaveData&>(save).Data().level, 3);
  EXPECT_EQ(const_cast<PlayerSaveData&>(save).Data().upgradeSize, 2);
  EXPECT_EQ(const_cast<PlayerSaveData&>(save).Data().upgradeHealth, 0);
  EXPECT_EQ(provider->GetPlayerDataByType<LevelsPlayerData>().CurrentLevelIndex(), 0);
  EXPECT_NE(std::find(info_.begin(), info_.end(), "PlayerSaveData is loaded"), info_.end());
}

TEST_F(PlayerDataTest, DamagedRecordStartsFromDefaultsAndKeepsItsTextUntilSaved) {
  store_->SetString("PlayerData_PlayerSaveData", R"({"level":3,)");
  // A string where a bool is expected is valid JSON but still fails the record.
  store_->SetString("PlayerData_SettingsPlayerData", R"({"MuteMusic":"yes"})");
  store_->SetString("PlayerData_LevelsPlayerData", R"({"currentLevelIndex":2})");
  auto provider = Start();
  ASSERT_EQ(errors_.size(), 2u);
  // Matching at position 0 pins the start of the message and leaves the parser's own wording free.
  // The index also fixes the order: PlayerSaveData is loaded before SettingsPlayerData.
  EXPECT_EQ(errors_[0].rfind("PlayerProfile load error: PlayerSaveData: ", 0), 0u) << errors_[0];
  EXPECT_EQ(errors_[1].rfind("PlayerProfile load error: SettingsPlayerData: ", 0), 0u)
      << errors_[1];
  auto& save = provider->GetPlayerDataByType<PlayerSaveData>();
  EXPECT_EQ(save.Data().level, 0);
  EXPECT_FALSE(provider->GetPlayerDataByType<SettingsPlayerData>().MuteMusic());
  EXPECT_EQ(provider->GetPlayerDataByType<LevelsPlayerData>().CurrentLevelIndex(), 2);

  // Saving one record must not write the others. Otherwise the defaults would replace the damaged
  // text before its own record is saved.
  provider->GetPlayerDataByType<LevelsPlayerData>().IncreaseFinishedLevelsCount();
  EXPECT_EQ(store_->GetString("PlayerData_PlayerSaveData"), R"({"level":3,)");
  save.SaveData();
  EXPECT_EQ(store_->GetString("PlayerData_PlayerSaveData"),
            R"({"level":0,"upgradeHealth":0,"upgradeSize":0,"upgradeSpeed":0})");
}

TEST_F(PlayerDataTest, PointsNeverGoBelowZeroAndAnnounceTheCount) {
  auto provider = Start();
  auto& points = provider->GetPlayerDataByType<PlayerPointsData>();
  std::vector<int> seen;
  // Declared ahead of the subscription because the handler captures it by reference and reads the
  // id when it fires, after the assignment has happened.
  int self = 0;
  self = points.SubscribePlayerPointsCountUpdated([&](int n) {
    seen.push_back(n);
    points.UnsubscribePlayerPointsCountUpdated(self);  // a handler may leave while it fires
  });
  points.SubscribePlayerPointsCountUpdated([&](int n) { seen.push_back(-n); });
  points.GivePlayerPoints(5, false);
  points.SpendPlayerPoints(8, true);
  EXPECT_EQ(points.CurrentPlayerPointsCount(), 0);
  // Giving 5 reaches both handlers, as 5 and -5, and the first one leaves. Spending 8 of 5 stops
  // at 0, which only the second handler hears, as -0, that is 0.
  EXPECT_EQ(seen, (std::vector<int>{5, -5, 0}));
  EXPECT_EQ(store_->GetString("PlayerData_PlayerPointsData"), R"({"currentPlayerPointsCount":0})");
}

TEST_F(PlayerDataTest, SettingASwitchToItsValueWritesNothing) {
  auto provider = Start();
  auto& settings = provider->GetPlayerDataByType<SettingsPlayerData>();
  settings.MuteMusic(false);
  // The switch is false by default, so setting false is no change and the key is not even created.
  EXPECT_FALSE(store_->HasKey("PlayerData_SettingsPlayerData"));
  settings.MuteMusic(true);
  EXPECT_EQ(store_->GetString("PlayerData_SettingsPlayerData"),
            R"({"MuteSounds":false,"MuteMusic":true,"DisableVibro":false})");
  // Haptics are switched on by hand first, so the false below can only come from constructing the
  // controller.
  engine::haptics::Haptics::SetHapticsActive(true);
  tarnwell::settings::VibrationsSettingsController vibration(settings);
  EXPECT_FALSE(engine::haptics::Haptics::HapticsActive());
  // The haptics state is static and would otherwise carry over from the lines above into the next
  // checks.
  engine::haptics::Haptics::Reset();
  settings.DisableVibro(false);
  vibration.IsVibrationActive(true);
  // Even with the disabling switch cleared and vibration asked for, it reads as inactive, in line
  // with the feature not being supported here.
  EXPECT_FALSE(vibration.IsVibrationActive());
  EXPECT_FALSE(vibration.IsFeatureSupported());
}

TEST_F(PlayerDataTest, VersionNumberKeepsTheDigits) {
  const struct {
    const char* text;
    int version;
    bool reported;
  } cases[] = {
      {"1.2.3", 123, false},
      {"1.0.0", 100, false},
      {"1.2.3-beta4", 1234, false},
      {"v2", 2, false},
      {"2147483647", 2147483647, false},
      {"2147483648", 0, true},
      {"99.999.999.999", 0, true},
      {"beta", 0, true},
      {"", 0, true},
  };
  for (const auto& c : cases) {
    errors_.clear();
    EXPECT_EQ(PlayerDataProvider::ParseVersion(c.text, Log()), c.version) << c.text;
    EXPECT_EQ(!errors_.empty(), c.reported) << c.text;
  }
}

TEST_F(PlayerDataTest, FirstStartWipesTheStoreAndLoadsEveryRecordAfresh) {
  // A save written by a build without version records.
  store_->SetString("PlayerData_PlayerSaveData", R"({"level":5})");
  store_->SetString("PlayerData_PlayerPointsData", R"({"currentPlayerPointsCount":70})");
  store_->SetString("funnel_event_pass_mark-1", "[1]");
  auto provider = Start();
  // The old level is visible at this point because the provider loads the store when it is built,
  // before any migration.
  ASSERT_EQ(provider->GetPlayerDataByType<PlayerSaveData>().Data().level, 5);

  SaveMigrationSystem migration(tarnwell::player_data_system::GameMigrators("1.0.0"), *provider);
  EXPECT_EQ(info_.back(), "[SaveMigrationSystem] Save version: ");
  migration.Run();
  // The two spaces after "from" enclose the empty old version.
  EXPECT_EQ(info_.back(), "[SaveMigrationSystem] CleanSaveMigrator migration from  to 1.0.0");

  EXPECT_FALSE(store_->HasKey("funnel_event_pass_mark-1"));
  // The wipe resets records without writing them back, so an untouched record has no key until it
  // saves.
  EXPECT_FALSE(store_->HasKey("PlayerData_PlayerSaveData"));
  EXPECT_EQ(provider->GetPlayerDataByType<SaveVersionData>().Version(), "1.0.0");
  EXPECT_EQ(store_->GetInt("PlayerData_Version"), 100);
  EXPECT_EQ(provider->GetPlayerDataByType<PlayerSaveData>().Data().level, 0);
  // The install version survives the wipe; it is still the first start.
  EXPECT_EQ(provider->GetPlayerDataByType<InstallVersionData>().Data().installVersion, 100);

  // A record saving later cannot bring the wiped values back.
  provider->GetPlayerDataByType<PlayerPointsData>().GivePlayerPoints(1, true);
  // The old count was 70. A result of 1 and not 71 shows that the wipe cleared the loaded record
  // as well as the stored text.
  EXPECT_EQ(store_->GetString("PlayerData_PlayerPointsData"), R"({"currentPlayerPointsCount":1})");
}

TEST_F(PlayerDataTest, LaterStartsKeepTheSave) {
  {
    auto first = Boot();
    first->GetPlayerDataByType<PlayerSaveData>().Data().level = 7;
    first->GetPlayerDataByType<PlayerSaveData>().SaveData();
  }
  // No explicit save is made here, so the level must have reached the disk by the time the old
  // store is gone.
  Reopen();
  info_.clear();
  auto second = Boot();
  // The version line being the last message shows that no migrator reported a run after it, unlike
  // on a first start.
  EXPECT_EQ(
      info_[std::size_t(info_.size() - 1)].rfind("[SaveMigrationSystem] Save version: 1.0.0", 0),
      0u);
  EXPECT_EQ(second->PrevVersion(), 100);
  EXPECT_EQ(second->GetPlayerDataByType<PlayerSaveData>().Data().level, 7);
  EXPECT_EQ(second->GetPlayerDataByType<InstallVersionData>().calls, 0);
  EXPECT_EQ(second->GetPlayerDataByType<InstallVersionData>().Data().installVersion, 100);

  // Also across an update of the application.
  second.reset();
  auto updated = Boot("1.1.0");
  EXPECT_EQ(updated->GetPlayerDataByType<PlayerSaveData>().Data().level, 7);
  EXPECT_EQ(updated->PrevVersion(), 100);
  EXPECT_EQ(store_->GetInt("PlayerData_Version"), 110);
}

class ThrowingMigrator : public tarnwell::player_data_system::BaseSaveVersionMigrator {
 public:
  // Starts from the empty version, which is what a store without a save version has, so the
  // migrator applies in the test below.
  ThrowingMigrator() : BaseSaveVersionMigrator("", "2") {}
  const char* ClassName() const override { return "ThrowingMigrator"; }

 protected:
  bool RunInternal(PlayerDataProvider&) override { throw std::runtime_error("boom"); }
};

TEST_F(PlayerDataTest, FailingMigratorIsLoggedAndTheNextOneRuns) {
  auto provider = Start();
  std::vector<std::unique_ptr<tarnwell::player_data_system::BaseSaveVersionMigrator>> migrators;
  migrators.push_back(std::make_unique<ThrowingMigrator>());
  migrators.push_back(
      std::make_unique<tarnwell::player_data_system::CleanSaveMigrator>("", "1.0.0"));
  SaveMigrationSystem migration(std::move(migrators), *provider);
  migration.Run();
  EXPECT_EQ(errors_, (std::vector<std::string>{"[SaveMigrationSystem] Migration failed: boom"}));
  // The save ends at 1.0.0: the throwing migrator did not move the version to 2, and the exception
  // did not stop the loop.
  EXPECT_EQ(provider->GetPlayerDataByType<SaveVersionData>().Version(), "1.0.0");
}

TEST_F(PlayerDataTest, BuildInfoReadsOrReportsWithoutThrowing) {
  using tarnwell::build_info::AppBuildInfo;
  AppBuildInfo info;
  info.BuildNumber = "stale";
  // No text at all returns false without an error being logged, whereas unreadable text below logs
  // exactly one. In both cases the stale field is cleared.
  EXPECT_FALSE(AppBuildInfo::TryReadInfo(
      info, [] { return std::optional<std::string>(); }, Log()));
  EXPECT_EQ(info.BuildNumber, "");
  EXPECT_TRUE(errors_.empty());

  // One text is cut off, one is not an object, and one has a number where a string belongs.
  for (const char* bad : {"{\"BuildNumber\": ", "[1]", "{\"BuildNumber\": 5}"}) {
    errors_.clear();
    info.BuildNumber = "stale";
    EXPECT_FALSE(AppBuildInfo::TryReadInfo(
        info, [&] { return std::optional<std::string>(bad); }, Log()))
        << bad;
    EXPECT_EQ(info.BuildNumber, "");
    EXPECT_EQ(errors_.size(), 1u);
  }

  EXPECT_TRUE(AppBuildInfo::TryReadInfo(
      info,
      [] {
        return std::optional<std::string>(
            R"({"BuildNumber":"512","BuildBranch":"main","BuildTime":"2026-12-30"})");
      },
      Log()));
  EXPECT_EQ(info.BuildNumber, "512");
  EXPECT_EQ(info.BuildBranch, "main");
  EXPECT_EQ(info.BuildTime, "2026-12-30");
}

}  // namespace
