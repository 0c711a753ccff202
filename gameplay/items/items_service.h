#pragma once

#include <string>
#include <vector>

#include "core/config/items_config.h"
#include "core/events/game_event.h"
#include "core/services/service_locator.h"
#include "gameplay/items/e_resource_change_placement.h"

namespace tarnwell::analytics {
class AnalyticsTracker;
}

namespace tarnwell::core::items {

class PlayerItemsData;

// The type's name ("Money"), or its number when it has none.
std::string ItemTypeName(ItemType type);

// The player's inventory: counts per item type, whether each is new, and the item definitions.
// The only code that changes counts. Every change saves (when asked), then reports money to the
// analytics tracker, then announces the new count. Main thread only.
class ItemsService : public IInitializableService {
 public:
  // Keeps the definitions; takes the inventory record from the player-data provider.
  explicit ItemsService(std::vector<ItemDef> defs);

  // Takes the analytics tracker from the service registry.
  void Initialize() override;

  // The first definition of `type` in array order; false and an empty `def` when there is none.
  bool TryFindItemDef(ItemType type, ItemDef& def) const;

  // Adds `amount` (nothing for 0 or less). A count stops at the largest int32, with an error.
  void Give(ItemType type, int amount,
            EResourceChangePlacement placement = EResourceChangePlacement::None,
            bool autoSave = true);
  int GetAmount(ItemType type) const;
  // True when `type` has an entry whose count is at least `amount`.
  bool HasEnough(ItemType type, int amount) const;
  // Brings the count to `amount` through Give or Spend.
  void SetAmount(ItemType type, int amount,
                 EResourceChangePlacement placement = EResourceChangePlacement::None,
                 bool save = true);
  // Removes `amount` when that much is held; otherwise answers false and changes nothing. A
  // negative amount is refused with an error.
  bool TrySpend(ItemType type, int amount,
                EResourceChangePlacement placement = EResourceChangePlacement::None,
                bool save = true);
  // Removes up to `amount` of a held type and reports the amount asked for; nothing for a type
  // without an entry. A negative amount changes nothing, with an error.
  void Spend(ItemType type, int amount,
             EResourceChangePlacement placement = EResourceChangePlacement::None, bool save = true);

  PlayerItemsData& Data() const { return *data_; }

  // (type, new count) after every change of a count.
  events::GameEvent<ItemType, int> ItemsCountChanged;

 private:
  void TrackItemsIncome(ItemType type, int income, int before, EResourceChangePlacement placement);
  void TrackItemsOutcome(ItemType type, int outcome, int before,
                         EResourceChangePlacement placement);
  bool CanTrack(ItemType type) const;

  PlayerItemsData* data_;
  std::vector<ItemDef> _itemsDefs;
  analytics::AnalyticsTracker* _analytics = nullptr;
};

}  // namespace tarnwell::core::items
