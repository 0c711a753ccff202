#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/data/data_log.h"
#include "core/data/player_data.h"

namespace tarnwell::core::data {

// Makes, loads and hands out every player-data record, one instance per record type.
class PlayerDataProvider {
 public:
  static constexpr const char* PlayerDataPrefsKeyPrefix = "PlayerData_";
  static constexpr const char* VersionPrefsKey = "PlayerData_Version";

  // One record type the provider is to make.
  struct RecordType {
    std::type_index type;
    std::function<std::unique_ptr<IPlayerData>()> make;
  };
  template <class T>
  static RecordType Record() {
    return {std::type_index(typeid(T)), [] { return std::make_unique<T>(); }};
  }
  // The game's records in discovery order.
  static std::vector<RecordType> GameRecordTypes();

  // Makes the records, reads the stored version, stores this build's, and loads every record.
  PlayerDataProvider(engine::scene::SettingsStore& store, const std::string& applicationVersion,
                     std::vector<RecordType> types, DataLog log = {});

  // The game's provider over the main settings store, made on first use.
  static PlayerDataProvider& Instance();
  // Replaces the game's provider (nullptr: the next Instance() makes a fresh one).
  static void SetInstance(std::unique_ptr<PlayerDataProvider> provider);

  template <class T>
  T& GetPlayerDataByType() {
    return static_cast<T&>(*playerDataByTypeCache.at(std::type_index(typeid(T))));
  }
  const std::vector<std::unique_ptr<IPlayerData>>& PlayerDatas() const { return playerDatas; }

  void LoadAll();
  void SaveAll();

  // After a migration rewrote the store: store this build's version again and load every record
  // afresh, so nothing loaded before the rewrite is written back later.
  void ReloadAfterMigration();

  int Version() const { return version; }
  int PrevVersion() const { return prevVersion; }
  engine::scene::SettingsStore& Store() const { return *context_.store; }
  const DataLog& Log() const { return context_.log; }

  // The version number of a version string: its digits in order. Other characters are dropped;
  // no digits, or more than an int holds, is reported and gives 0.
  static int ParseVersion(const std::string& applicationVersion, const DataLog& log);

 private:
  void StampVersionAndLoad();

  PlayerDataContext context_;
  std::vector<std::unique_ptr<IPlayerData>> playerDatas;
  std::map<std::type_index, IPlayerData*> playerDataByTypeCache;
  int version = 0;
  int prevVersion = 0;
};

template <class TData, class TSelf>
TSelf& PlayerDataBase<TData, TSelf>::Get() {
  return PlayerDataProvider::Instance().GetPlayerDataByType<TSelf>();
}

}  // namespace tarnwell::core::data
