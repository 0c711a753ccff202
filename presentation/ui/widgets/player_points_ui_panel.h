/*
 * Declares a panel bound to one item type and fed from two sources: the items service for amounts
 * and the event bus for shortages. Serialized fields choose the type, the text and whether amounts
 * arrive by themselves. Awake makes the subscriptions and OnDestroy ends them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/config/items_config.h"
#include "core/event_bus/event_bus.h"
#include "core/events/game_event.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"
#include "presentation/ui/ui_references.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Text;
}
namespace tarnwell::core::ecs::events {
struct NotEnoughItemsEvent;
}
namespace tarnwell::core::items {
class ItemsService;
}

namespace tarnwell::ui {

// The counter of one item type (money, tickets), and a reaction to too few items of its type.
class PlayerPointsUIPanel final : public engine::scene::Behaviour {
 public:
  // Digit groups separated by spaces ("12 500", "-1 234").
  static std::string FormatPoints(std::int64_t value);

  void UpdateValue(int value);
  void OnPlayerPointsCountUpdated(core::items::ItemType type, int amount);
  void OnNotEnoughItems(const core::ecs::events::NotEnoughItemsEvent& event);

  static void DeclareFields(engine::serial::Fields<PlayerPointsUIPanel>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  core::items::ItemType itemType = core::items::ItemType::Money;
  engine::scene::Ref<engine::ui::Text> pointsCountTextField;
  // Read only in Awake, so a later change has no effect. When false, the text changes only when
  // other code passes an amount in.
  bool autoUpdate = true;
  engine::ui::UIEvent<> notEnough;
  core::items::ItemsService* items = nullptr;
  core::EventBus* _eventBus = nullptr;
  ui_system::BusSubscriptions _disposables;
  // 0 means not subscribed, which OnDestroy tests.
  events::GameEvent<core::items::ItemType, int>::Subscription countSubscription_ = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
