/*
 * Picks one sprite for a list of possible drops and puts it on the icon image; a single drop's
 * sprite is loaded by way of its item definition.
 */
#include "presentation/ui/hud/rob_info_panel.h"

#include "core/services/service_locator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "gameplay/items/items_service.h"

namespace tarnwell::ui {

void RobInfoPanel::DeclareFields(engine::serial::Fields<RobInfoPanel>& f) {
  f.Add("icon", &RobInfoPanel::icon).Add("defaultIcon", &RobInfoPanel::defaultIcon);
}

void RobInfoPanel::Init(const std::vector<core::items::ItemDropData>* drops) {
  if (isInitialized) return;
  // Counts entries, not distinct types: two entries with the same Item still give defaultIcon.
  const bool single = drops && drops->size() == 1;
  const engine::scene::Ref<engine::ui::Sprite> picture =
      single ? IconOf(drops->front().Item) : defaultIcon;
  if (missing_.Require(static_cast<bool>(icon), *this, "icon")) icon->SetSprite(picture);
  // Set even when icon is missing, so a later call does not try again.
  isInitialized = true;
}

engine::scene::Ref<engine::ui::Sprite> RobInfoPanel::IconOf(core::items::ItemType type) {
  core::items::ItemsService* items = nullptr;
  core::items::ItemDef def;
  // TryFindItemDef has to run before DefaultIcon is read, as it fills def.
  if (!core::ServiceLocator::TryGet(items) || !items->TryFindItemDef(type, def) ||
      def.DefaultIcon.empty()) {
    return {};
  }
  return GetWorld().GetResources().Load<engine::ui::Sprite>(def.DefaultIcon);
}

}  // namespace tarnwell::ui
