/*
 * Holds the save's version stamp as an optional string that goes to and from JSON by the two
 * functions below. A save without a stamp thus stays distinct from one whose version is an empty
 * string.
 */
#pragma once

#include <optional>
#include <string>

#include "core/data/player_data.h"

namespace tarnwell::player_data_system {

// The save version; absent (null) until a migration stamps one.
struct SaveVersionContent {
  std::optional<std::string> Version;
};

template <class Json>
void to_json(Json& j, const SaveVersionContent& c) {
  j = Json::object();
  // An absent version is written as an explicit null, which from_json reads like a missing key.
  j["Version"] = c.Version ? Json(*c.Version) : Json(nullptr);
}
template <class Json>
void from_json(const Json& j, SaveVersionContent& c) {
  // Reset first, so a version already held by `c` does not survive a missing or null key.
  c = SaveVersionContent();
  const auto it = j.find("Version");
  if (it != j.end() && !it->is_null()) c.Version = it->template get<std::string>();
}

class SaveVersionData : public core::data::PlayerDataBase<SaveVersionContent, SaveVersionData> {
 public:
  static constexpr const char* kTypeName = "SaveVersionData";

  const std::optional<std::string>& Version() { return Data().Version; }
  // Stores the version and saves at once.
  void Version(std::optional<std::string> value) {
    Data().Version = std::move(value);
    SaveData();
  }
};

}  // namespace tarnwell::player_data_system
