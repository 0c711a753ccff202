/*
 * Changes item counts in the shared inventory record and passes each change on in a fixed order:
 * save if asked, analytics, then the event. SetAmount works out a difference and leaves the change
 * to Give or Spend, while TrySpend checks the holding first. Initialize has to run before money
 * changes can reach analytics; until then they still take effect but only log a warning.
 */
#include "gameplay/items/items_service.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/data/player_data_provider.h"
#include "core/utils/enum_extensions.h"
#include "engine/scene/log.h"
#include "gameplay/items/player_items_data.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::core::items {
namespace {

const char* PlacementText(EResourceChangePlacement placement) {
  const char* text = utils::enum_extensions::GetStringValue(placement);
  // None carries a null text, so it is turned into an empty string before it reaches the tracker.
  return text ? text : "";
}

bool RefuseNegative(const char* operation, ItemType type, int amount) {
  if (amount >= 0) return false;
  engine::scene::LogError(std::string("ItemsService: ") + operation + " of " +
                          std::to_string(amount) + " " + ItemTypeName(type) +
                          " refused: the amount is negative");
  return true;
}

}  // namespace

std::string ItemTypeName(ItemType type) {
  // The enum's JSON names map a value without a name to the first name, so check the way back.
  const nlohmann::json name = type;
  return name.get<ItemType>() == type ? name.get<std::string>()
                                      : std::to_string(static_cast<std::int32_t>(type));
}

ItemsService::ItemsService(std::vector<ItemDef> defs)
    : data_(&data::PlayerDataProvider::Instance().GetPlayerDataByType<PlayerItemsData>()),
      _itemsDefs(std::move(defs)) {}

void ItemsService::Initialize() {
  _analytics = ServiceLocator::Get<analytics::AnalyticsTracker>();
}

bool ItemsService::TryFindItemDef(ItemType type, ItemDef& def) const {
  const auto it = std::find_if(_itemsDefs.begin(), _itemsDefs.end(),
                               [type](const ItemDef& d) { return d.ItemType == type; });
  def = it == _itemsDefs.end() ? ItemDef{} : *it;
  return it != _itemsDefs.end();
}

void ItemsService::Give(ItemType type, int amount, EResourceChangePlacement placement,
                        bool autoSave) {
  if (amount <= 0) return;
  auto& items = data_->Items();
  auto& item = items[type];
  // The map lookup above creates a null entry for a type seen for the first time. Only such an
  // entry is marked new; adding to an existing one leaves its mark as it was.
  if (!item) item = std::make_shared<ItemData>(ItemData{0, true});
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  // Treating a negative count as 0 keeps this subtraction from overflowing. With 2147483600 held,
  // room is 47, so giving 100 adds 47.
  const int room = kMax - std::max(item->count, 0);
  int added = amount;
  if (amount > room) {
    added = std::max(room, 0);
    engine::scene::LogError("ItemsService: giving " + std::to_string(amount) + " " +
                            ItemTypeName(type) + " to " + std::to_string(item->count) +
                            " passes the largest count; it stops at " + std::to_string(kMax));
    // A full count ends here, with no save, analytics or event, because nothing changed.
    if (added == 0) return;
  }
  item->count += added;
  // The count is copied before saving and notifying, so the event reports the result of this
  // change. Going from 5 to 8 tracks an income of 3 with 5 before.
  const int count = item->count;
  if (autoSave) data_->SaveData();
  TrackItemsIncome(type, added, count - added, placement);
  ItemsCountChanged.Invoke(type, count);
}

int ItemsService::GetAmount(ItemType type) const {
  const auto& items = data_->Items();
  // A lookup with find leaves the map alone, where the index operator would add a null entry for a
  // type that is merely asked about.
  const auto it = items.find(type);
  return it == items.end() || !it->second ? 0 : it->second->count;
}

bool ItemsService::HasEnough(ItemType type, int amount) const {
  const auto& items = data_->Items();
  const auto it = items.find(type);
  return it != items.end() && it->second && it->second->count >= amount;
}

void ItemsService::SetAmount(ItemType type, int amount, EResourceChangePlacement placement,
                             bool save) {
  const int current = GetAmount(type);
  // The wider type matters because the gap between a negative count and a large target can exceed
  // an int. An equal amount takes neither branch, so nothing is saved or announced.
  const long long difference = static_cast<long long>(amount) - current;
  if (difference > 0) {
    Give(type, static_cast<int>(std::min<long long>(difference, std::numeric_limits<int>::max())),
         placement, save);
  } else if (amount != current) {
    // The cost is capped at what is held: from 10 to 3 spends 7, and from 10 to -5 spends 10 and
    // stops at 0.
    Spend(type, static_cast<int>(std::min<long long>(current, -difference)), placement, save);
  }
}

bool ItemsService::TrySpend(ItemType type, int amount, EResourceChangePlacement placement,
                            bool save) {
  if (RefuseNegative("TrySpend", type, amount)) return false;
  if (!HasEnough(type, amount)) return false;
  // HasEnough has just confirmed a non-null entry, so neither the lookup nor the dereference can
  // fail. It also means that spending 0 of a type without an entry answers false.
  ItemData& item = *data_->Items().at(type);
  item.count -= amount;
  const int count = item.count;
  if (save) data_->SaveData();
  TrackItemsOutcome(type, amount, amount + count, placement);
  ItemsCountChanged.Invoke(type, count);
  return true;
}

void ItemsService::Spend(ItemType type, int amount, EResourceChangePlacement placement, bool save) {
  if (RefuseNegative("Spend", type, amount)) return;
  auto& items = data_->Items();
  const auto it = items.find(type);
  if (it == items.end() || !it->second) return;
  ItemData& item = *it->second;
  // Flooring the upper bound at 0 keeps the clamp range valid for a negative count. Spending 10
  // with 4 held removes 4, yet analytics receives an outcome of 10 with 4 before.
  const int removed = std::clamp(amount, 0, std::max(item.count, 0));
  item.count -= removed;
  const int count = item.count;
  if (save) data_->SaveData();
  TrackItemsOutcome(type, amount, removed + count, placement);
  ItemsCountChanged.Invoke(type, count);
}

bool ItemsService::CanTrack(ItemType type) const {
  // Other item types leave quietly here, so the warning below concerns money alone.
  if (type != ItemType::Money) return false;
  if (_analytics) return true;
  engine::scene::LogWarning(
      "ItemsService: a change of Money before initialisation is not reported to analytics");
  return false;
}

void ItemsService::TrackItemsIncome(ItemType type, int income, int before,
                                    EResourceChangePlacement placement) {
  if (CanTrack(type)) _analytics->TrackSoftIncome(income, before, PlacementText(placement));
}

void ItemsService::TrackItemsOutcome(ItemType type, int outcome, int before,
                                     EResourceChangePlacement placement) {
  if (CanTrack(type)) _analytics->TrackSoftOutcome(outcome, before, PlacementText(placement));
}

}  // namespace tarnwell::core::items
