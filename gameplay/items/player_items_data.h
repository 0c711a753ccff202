#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/config/items_config.h"
#include "core/data/player_data.h"

namespace tarnwell::core::items {

// What the player holds of one item type. Shared: callers that got it from the inventory clear
// `isNew` in place.
struct ItemData {
  int count = 0;
  bool isNew = false;
};

struct PlayerItemsContent {
  std::map<ItemType, std::shared_ptr<ItemData>> ItemsAmount;
};

// The saved inventory. Stored as {"ItemsAmount":{"<type number>":{"count":N,"isNew":B},...}}:
// the type numbers are what saved data keeps.
class PlayerItemsData : public data::PlayerDataBase<PlayerItemsContent, PlayerItemsData> {
 public:
  static constexpr const char* kTypeName = "PlayerItemsData";

  std::map<ItemType, std::shared_ptr<ItemData>>& Items() { return Data().ItemsAmount; }
};

// The inventory map as a JSON object keyed by the type's number as text.
nlohmann::ordered_json ItemsAmountToJson(
    const std::map<ItemType, std::shared_ptr<ItemData>>& items);
// Throws nlohmann::json::exception naming the key or value that is not an inventory entry.
std::map<ItemType, std::shared_ptr<ItemData>> ItemsAmountFromJson(const nlohmann::json& j);

template <class BasicJson>
void to_json(BasicJson& j, const PlayerItemsContent& content) {
  j = BasicJson::object();
  j["ItemsAmount"] = BasicJson(ItemsAmountToJson(content.ItemsAmount));
}

inline void from_json(const nlohmann::json& j, PlayerItemsContent& content) {
  content = PlayerItemsContent();
  if (!j.is_object()) {
    throw nlohmann::json::type_error::create(302, "the inventory is not an object", &j);
  }
  const auto it = j.find("ItemsAmount");
  if (it != j.end()) content.ItemsAmount = ItemsAmountFromJson(*it);
}

}  // namespace tarnwell::core::items
