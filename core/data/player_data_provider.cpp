/*
 * Creates the saved records, ties them to one settings store and loads them. The constructor
 * initialises each record, reads the previously stored version, then stamps the current one and
 * loads. Records reach the store through ReadStored and WriteStored, using their copy of the
 * provider's context. playerDatas owns the records, while playerDataByTypeCache only points at
 * them.
 */
#include "core/data/player_data_provider.h"

#include <climits>

#include "core/data/app_version.h"
#include "core/data/levels_player_data.h"
#include "core/data/player_points_data.h"
#include "core/data/player_save_data.h"
#include "core/data/save_version_data.h"
#include "core/data/settings_player_data.h"
#include "engine/scene/settings_store.h"
#include "gameplay/items/player_items_data.h"
#include "presentation/tutorial/tutorials_data.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_player_data_old.h"

namespace tarnwell::core::data {
namespace {

// The function-local static is built on first call, so the slot is usable even during static
// initialisation; it starts out null.
std::unique_ptr<PlayerDataProvider>& InstanceSlot() {
  static std::unique_ptr<PlayerDataProvider> instance;
  return instance;
}

}  // namespace

namespace detail {

std::string ReadStored(const PlayerDataContext& context, const std::string& key) {
  // No store reads as empty text, which LoadData turns into default content.
  return context.store ? context.store->GetString(key) : std::string();
}

void WriteStored(const PlayerDataContext& context, const std::string& key,
                 const std::string& text) {
  if (!context.store) return;
  // Reaches the disk with the store's next save (its autosave, an explicit save, or quitting).
  context.store->SetString(key, text);
}

}  // namespace detail

// Records load and save in this order. GetPlayerDataByType throws for a type not listed here.
std::vector<PlayerDataProvider::RecordType> PlayerDataProvider::GameRecordTypes() {
  return {
      Record<player_data_system::SaveVersionData>(),
      Record<player_data::PlayerSaveData>(),
      Record<::tarnwell::player::player_data::PlayerPointsData>(),
      Record<::tarnwell::level::player_data::LevelsPlayerData>(),
      Record<::tarnwell::settings::SettingsPlayerData>(),
      Record<items::PlayerItemsData>(),
      Record<::tarnwell::analytics::AnalyticsPlayerData>(),
      Record<::tarnwell::analytics::AnalyticsPlayerData_old>(),
      Record<::tarnwell::tutorial::TutorialsData>(),
  };
}

PlayerDataProvider::PlayerDataProvider(engine::scene::SettingsStore& store,
                                       const std::string& applicationVersion,
                                       std::vector<RecordType> types, DataLog log) {
  context_.store = &store;
  context_.log = std::move(log);
  for (RecordType& type : types) {
    std::unique_ptr<IPlayerData> record = type.make();
    // Must precede loading, since it sets the key and the store. LevelsPlayerData, for example,
    // gets the key "PlayerData_LevelsPlayerData".
    record->Init(PlayerDataPrefsKeyPrefix, context_);
    // Moving the unique_ptr below does not move the record, so this pointer stays valid.
    playerDataByTypeCache[type.type] = record.get();
    playerDatas.push_back(std::move(record));
  }
  // Read before StampVersionAndLoad overwrites the key; 0 means that no version was stored.
  prevVersion = store.HasKey(VersionPrefsKey) ? store.GetInt(VersionPrefsKey) : 0;
  version = ParseVersion(applicationVersion, context_.log);
  StampVersionAndLoad();
}

void PlayerDataProvider::StampVersionAndLoad() {
  context_.store->SetInt(VersionPrefsKey, version);
  context_.store->Save();
  LoadAll();
  // Runs after LoadAll, so the hooks act on loaded content. prevVersion is not updated here, so a
  // reload after a first start calls them again.
  if (prevVersion == 0) {
    for (const auto& record : playerDatas) record->OnNoStoredVersion(version);
  }
}

PlayerDataProvider& PlayerDataProvider::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) {
    // The slot is filled only when the constructor returns, so code that a record runs while
    // loading must not call Instance() or Get().
    slot = std::make_unique<PlayerDataProvider>(engine::scene::SettingsStore::Main(),
                                                kApplicationVersion, GameRecordTypes());
  }
  return *slot;
}

// Destroys the former provider and its records, so references obtained from it become invalid.
void PlayerDataProvider::SetInstance(std::unique_ptr<PlayerDataProvider> provider) {
  InstanceSlot() = std::move(provider);
}

void PlayerDataProvider::LoadAll() {
  for (const auto& record : playerDatas) record->LoadData();
}

void PlayerDataProvider::SaveAll() {
  for (const auto& record : playerDatas) record->SaveData();
}

void PlayerDataProvider::ReloadAfterMigration() {
  StampVersionAndLoad();
}

// Joins the digits without weighting the parts: "1.0.0" goes through 1 and 10 to 100.
int PlayerDataProvider::ParseVersion(const std::string& applicationVersion, const DataLog& log) {
  long long number = 0;
  bool anyDigit = false;
  for (char c : applicationVersion) {
    if (c < '0' || c > '9') continue;
    anyDigit = true;
    number = number * 10 + (c - '0');
    // Checked after each digit, so the long long itself cannot overflow.
    if (number > INT_MAX) {
      log.LogError("Application version '" + applicationVersion +
                   "' has too many digits for a save version; using 0");
      return 0;
    }
  }
  if (!anyDigit) {
    log.LogError("Application version '" + applicationVersion +
                 "' has no digits for a save version; using 0");
    return 0;
  }
  return static_cast<int>(number);
}

}  // namespace tarnwell::core::data
