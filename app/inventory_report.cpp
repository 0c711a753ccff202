#include "app/inventory_report.h"

#include <cctype>

#include "core/services/service_locator.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/player_items_data.h"

namespace tarnwell::app {
namespace {

// "DeckOfCards" reads "deck of cards"; a type without a name reads as its number.
std::string ItemName(core::items::ItemType type) {
  std::string out;
  for (const char c : core::items::ItemTypeName(type)) {
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::string InventorySummaryLine() {
  using core::items::ItemType;
  core::items::ItemsService* items = nullptr;
  // A run shorter than the boot has no items yet.
  if (!core::ServiceLocator::TryGet(items)) return "tarnwell: inventory: not loaded";
  std::string line =
      "tarnwell: inventory: money " + std::to_string(items->GetAmount(ItemType::Money));
  for (const auto& [type, item] : items->Data().Items()) {
    if (type == ItemType::Money || !item || item->count <= 0) continue;
    line += ", " + ItemName(type) + " " + std::to_string(item->count);
  }
  return line;
}

}  // namespace tarnwell::app
