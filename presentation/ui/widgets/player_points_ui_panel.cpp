/*
 * Keeps a text at the amount of one item type and raises an event when the bus reports too few of
 * it. With autoUpdate on, Awake subscribes to the items service and shows the current amount;
 * later changes arrive through the subscription and are filtered by type. The reaction to a
 * shortage does not depend on autoUpdate.
 */
#include "presentation/ui/widgets/player_points_ui_panel.h"

#include <algorithm>

#include "core/event_bus/bus_events.h"
#include "engine/serial/fields.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "gameplay/items/items_service.h"

namespace tarnwell::ui {

using core::items::ItemType;

void PlayerPointsUIPanel::DeclareFields(engine::serial::Fields<PlayerPointsUIPanel>& f) {
  f.Add("itemType", &PlayerPointsUIPanel::itemType)
      .Add("pointsCountTextField", &PlayerPointsUIPanel::pointsCountTextField)
      .Add("autoUpdate", &PlayerPointsUIPanel::autoUpdate)
      .Add("notEnough", &PlayerPointsUIPanel::notEnough);
}

std::string PlayerPointsUIPanel::FormatPoints(std::int64_t value) {
  // 12500 is formatted as "12,500" and the commas then become spaces. If formatting fails, the
  // plain digits are used.
  std::string text =
      engine::ui::FormatNumber(static_cast<double>(value), "N0").value_or(std::to_string(value));
  std::replace(text.begin(), text.end(), ',', ' ');
  return text;
}

void PlayerPointsUIPanel::Awake() {
  items = missing_.Service<core::items::ItemsService>(*this, "ItemsService");
  _eventBus = missing_.Service<core::EventBus>(*this, "EventBus");
  if (autoUpdate && items) {
    countSubscription_ = items->ItemsCountChanged.Subscribe(
        [this](ItemType type, int amount) { OnPlayerPointsCountUpdated(type, amount); });
    // Shows the amount held now, without waiting for the first change.
    UpdateValue(items->GetAmount(itemType));
  }
  if (_eventBus) {
    _disposables.Add(_eventBus->SubSingleton<core::ecs::events::NotEnoughItemsEvent>(
        [this](const core::ecs::events::NotEnoughItemsEvent& e) { OnNotEnoughItems(e); }));
  }
}

void PlayerPointsUIPanel::OnDestroy() {
  // The handler captures this panel, so it must leave the service's event before the panel goes.
  if (items && countSubscription_ != 0) items->ItemsCountChanged.Unsubscribe(countSubscription_);
  countSubscription_ = 0;
  _disposables.Clear();
}

void PlayerPointsUIPanel::UpdateValue(int value) {
  if (missing_.Require(static_cast<bool>(pointsCountTextField), *this, "pointsCountTextField")) {
    pointsCountTextField->SetText(FormatPoints(value));
  }
}

void PlayerPointsUIPanel::OnPlayerPointsCountUpdated(ItemType type, int amount) {
  if (type == itemType) UpdateValue(amount);
}

void PlayerPointsUIPanel::OnNotEnoughItems(const core::ecs::events::NotEnoughItemsEvent& event) {
  if (event.ItemType == itemType) notEnough.Invoke();
}

}  // namespace tarnwell::ui
