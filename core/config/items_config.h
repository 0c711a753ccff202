/*
 * Defines the item catalogue and its JSON form. An item record combines two enumerations stored by
 * name with texts, resource paths and a raw supply record, and ItemsConfig wraps the list of them.
 * The item types live in their own namespace, where nlohmann finds their conversions when the list
 * is read from the configuration namespace.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarnwell::core::items {

// The numbers form two runs, 0 to 12 and 100 to 104, so a value is not a position in a dense
// array. The table below stores names, so renaming a row's string breaks existing files while
// renumbering does not.
enum class ItemType : std::int32_t {
  Money = 0,
  AlarmClock = 1,
  Bottle = 2,
  Ticket = 3,
  Newspaper = 4,
  Nut = 5,
  Lighter = 6,
  Comb = 7,
  DeckOfCards = 8,
  Toy = 9,
  Umbrella = 10,
  Tooth = 11,
  Spinner = 12,
  Grenade = 100,
  Pizza = 101,
  Rocket = 102,
  Drugs = 103,
  Armor = 104
};
// An unknown name reads as Money, the first row, without an error. An enumerator added without a
// row would be written as Money too.
NLOHMANN_JSON_SERIALIZE_ENUM(ItemType, {{ItemType::Money, "Money"},
                                        {ItemType::AlarmClock, "AlarmClock"},
                                        {ItemType::Bottle, "Bottle"},
                                        {ItemType::Ticket, "Ticket"},
                                        {ItemType::Newspaper, "Newspaper"},
                                        {ItemType::Nut, "Nut"},
                                        {ItemType::Lighter, "Lighter"},
                                        {ItemType::Comb, "Comb"},
                                        {ItemType::DeckOfCards, "DeckOfCards"},
                                        {ItemType::Toy, "Toy"},
                                        {ItemType::Umbrella, "Umbrella"},
                                        {ItemType::Tooth, "Tooth"},
                                        {ItemType::Spinner, "Spinner"},
                                        {ItemType::Grenade, "Grenade"},
                                        {ItemType::Pizza, "Pizza"},
                                        {ItemType::Rocket, "Rocket"},
                                        {ItemType::Drugs, "Drugs"},
                                        {ItemType::Armor, "Armor"}})

enum class ItemCategory : std::int32_t { Undefined = 0, Resources = 1, Supplies = 2 };
// Undefined comes first, so an unknown category name ends up the same as a missing one.
NLOHMANN_JSON_SERIALIZE_ENUM(ItemCategory, {{ItemCategory::Undefined, "Undefined"},
                                            {ItemCategory::Resources, "Resources"},
                                            {ItemCategory::Supplies, "Supplies"}})

// One item kind. Templates and icons are resource paths; the supply record (of a kind chosen per
// item, or null) is kept as its JSON.
struct ItemDef {
  // The member has the same name as its type, which it hides inside the struct, so the type is
  // written with its namespace.
  items::ItemType ItemType = items::ItemType::Money;
  ItemCategory category = ItemCategory::Undefined;
  std::string title;
  std::string description;
  int PlayerLevelRequired = 0;
  std::string Prefab;
  std::string Prefab2;
  std::string DefaultIcon;
  // Null by default, so a missing key and an explicit null read the same.
  nlohmann::json supplyData;
  float DropDestroyTime = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemDef, ItemType, category, title, description,
                                                PlayerLevelRequired, Prefab, Prefab2, DefaultIcon,
                                                supplyData, DropDestroyTime)

}  // namespace tarnwell::core::items

namespace tarnwell::core::configs {

struct ItemsConfig {
  // Entries stay in file order and duplicates are not merged. An empty object is accepted and
  // becomes a Money item with blank texts.
  std::vector<items::ItemDef> ItemsDef;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemsConfig, ItemsDef)

}  // namespace tarnwell::core::configs
