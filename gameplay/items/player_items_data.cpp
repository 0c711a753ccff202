/*
 * Converts the inventory map to and from JSON, with item types as decimal text keys. Writing drops
 * null entries; reading is strict and throws at the first bad key or value, before any map is
 * returned to the caller.
 */
#include "gameplay/items/player_items_data.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace tarnwell::core::items {
namespace {

ItemType ParseTypeKey(const std::string& key, const nlohmann::json& context) {
  std::int32_t number = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
  // The whole key must be consumed: "12" passes, while "12a", "+5", an empty key or a number
  // beyond int32 throws. Numbers that match no known type are kept, so they survive a load and
  // save.
  if (key.empty() || ec != std::errc() || end != key.data() + key.size()) {
    throw nlohmann::json::other_error::create(
        501, "inventory key \"" + key + "\" is not an item type number", &context);
  }
  return static_cast<ItemType>(number);
}

// A count is a whole number that fits an int32.
int ParseCount(const std::string& key, const nlohmann::json& entry) {
  const auto it = entry.find("count");
  if (it == entry.end()) return 0;
  // A fraction such as 3.5 or a value such as 2147483648 is refused rather than rounded or cut; a
  // missing count was already read as 0.
  const bool fits = it->is_number_integer() && *it >= std::numeric_limits<std::int32_t>::min() &&
                    *it <= std::numeric_limits<std::int32_t>::max();
  if (!fits) {
    throw nlohmann::json::type_error::create(
        302, "inventory entry \"" + key + "\" has count " + it->dump() + ", not an int32", &entry);
  }
  return it->get<int>();
}

}  // namespace

nlohmann::ordered_json ItemsAmountToJson(
    const std::map<ItemType, std::shared_ptr<ItemData>>& items) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [type, item] : items) {
    if (!item) continue;
    nlohmann::ordered_json entry;
    entry["count"] = item->count;
    entry["isNew"] = item->isNew;
    out[std::to_string(static_cast<std::int32_t>(type))] = std::move(entry);
  }
  return out;
}

std::map<ItemType, std::shared_ptr<ItemData>> ItemsAmountFromJson(const nlohmann::json& j) {
  std::map<ItemType, std::shared_ptr<ItemData>> items;
  // A null value counts as an empty inventory, not as an error.
  if (j.is_null()) return items;
  if (!j.is_object()) {
    throw nlohmann::json::type_error::create(302, "ItemsAmount is not an object", &j);
  }
  for (const auto& [key, value] : j.items()) {
    const ItemType type = ParseTypeKey(key, j);
    if (!value.is_object()) {
      throw nlohmann::json::type_error::create(
          302, "inventory entry \"" + key + "\" is not an object", &value);
    }
    auto item = std::make_shared<ItemData>();
    item->count = ParseCount(key, value);
    item->isNew = value.value("isNew", false);
    // Keys "01" and "1" give the same type; the one visited later replaces the earlier.
    items[type] = std::move(item);
  }
  return items;
}

}  // namespace tarnwell::core::items
