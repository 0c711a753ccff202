#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/data/data_log.h"

namespace engine::scene {
class SettingsStore;
}

// Declares a player-data content record: read like any plain record (missing members keep their
// defaults, unknown ones are ignored), written with its members in declaration order.
#define TARNWELL_PLAYER_DATA_CONTENT(Type, ...)                                               \
  NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)                          \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
  }

namespace tarnwell::core::data {

// Where a record reads and writes its stored text.
struct PlayerDataContext {
  engine::scene::SettingsStore* store = nullptr;
  DataLog log;
};

// A saved record of player data.
class IPlayerData {
 public:
  virtual ~IPlayerData() = default;
  // The record's own type name; with the prefix it makes the store key.
  virtual const char* TypeName() const = 0;
  virtual void Init(const std::string& prefixPrefsKey, const PlayerDataContext& context) = 0;
  virtual void LoadData() = 0;
  virtual void SaveData() = 0;
  // Called on a start that found no stored save version, with this build's version.
  virtual void OnNoStoredVersion(int /*version*/) {}
};

namespace detail {
// Reads the text stored under `key`; empty when absent.
std::string ReadStored(const PlayerDataContext& context, const std::string& key);
// Stores `text` under `key`.
void WriteStored(const PlayerDataContext& context, const std::string& key, const std::string& text);
}  // namespace detail

// A record whose content `TData` is kept as compact JSON (members in declaration order) under
// "PlayerData_" + the record's type name. TSelf names the record: it provides
// `static constexpr const char* kTypeName`.
template <class TData, class TSelf>
class PlayerDataBase : public IPlayerData {
 public:
  const char* TypeName() const override { return TSelf::kTypeName; }

  void Init(const std::string& prefixPrefsKey, const PlayerDataContext& context) override {
    prefsKey = prefixPrefsKey + TSelf::kTypeName;
    context_ = context;
  }

  // A missing, empty, unreadable or null text gives the content's defaults. An unreadable text
  // is reported with the record's name and stays in the store until the record saves again.
  void LoadData() override {
    data.reset();
    const std::string text = detail::ReadStored(context_, prefsKey);
    if (!text.empty()) {
      try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_null()) data = std::make_unique<TData>(j.template get<TData>());
        context_.log.Log(std::string(TSelf::kTypeName) + " is loaded");
      } catch (const nlohmann::json::exception& e) {
        data.reset();
        context_.log.LogError(std::string("PlayerProfile load error: ") + TSelf::kTypeName + ": " +
                              e.what());
      }
    }
    if (!data) data = std::make_unique<TData>();
  }

  void SaveData() override {
    if (!data) data = std::make_unique<TData>();
    const nlohmann::ordered_json j = *data;
    detail::WriteStored(context_, prefsKey, j.dump());
  }

  // The record of this type held by the game's provider.
  static TSelf& Get();

  const std::string& PrefsKey() const { return prefsKey; }
  TData& Data() {
    if (!data) data = std::make_unique<TData>();
    return *data;
  }

 protected:
  std::string prefsKey;
  std::unique_ptr<TData> data;
  PlayerDataContext context_;
};

}  // namespace tarnwell::core::data
