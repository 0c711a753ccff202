/*
 * Consumes each request by clearing isNew on one item type or on the whole inventory, then saves
 * at most once per run.
 */
#include "gameplay/items/update_new_items_system.h"

#include "gameplay/items/items_service.h"
#include "gameplay/items/player_items_data.h"

namespace tarnwell::core::ecs::items::new_state {

namespace {

bool ClearMark(core::items::ItemData* item) {
  if (!item || !item->isNew) return false;
  item->isNew = false;
  return true;
}

}  // namespace

void UpdateNewItemsSystem::Run(engine::ecs::EcsSystems&) {
  if (_filter.IsEmpty()) return;
  auto& requests = _filter.Pool<UpdateItemsNewStateComp>();
  bool changed = false;
  for (int entity : _filter) {
    // Copied, because the component is deleted before its fields are used.
    const UpdateItemsNewStateComp request = requests.Get(entity);
    requests.Del(entity);
    if (!itemsService_) continue;
    auto& items = itemsService_->Data().Items();
    if (request.All) {
      // ClearMark stands left of the `||` so that it runs for every item; swapped, the first
      // change would short-circuit the rest.
      for (auto& [type, item] : items) changed = ClearMark(item.get()) || changed;
    } else if (auto found = items.find(request.ItemType); found != items.end()) {
      changed = ClearMark(found->second.get()) || changed;
    }
  }
  if (changed) itemsService_->Data().SaveData();
}

}  // namespace tarnwell::core::ecs::items::new_state
