#pragma once

#include <vector>

#include "core/config/items_config.h"
#include "core/event_bus/event_bus.h"
#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::ecs {
class EcsWorld;
template <class T>
class EcsPool;
}  // namespace engine::ecs
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace tarnwell::core::ecs::events {
struct DropCollectedEvent;
}
namespace tarnwell::core::ecs::items {
struct DropItemComp;
}
namespace tarnwell::core::items {
class ItemsService;
}

namespace tarnwell::ui {

// A short-lived backpack entry: the item's icon and "+amount", gone after `destroyDelay`
// seconds of game time.
class BackpackWidgetItem final : public engine::scene::Behaviour {
 public:
  void Initialize(core::items::ItemsService& itemsService, core::items::ItemType itemType,
                  int amount);
  // Destroys the entry's object after `destroyDelay` (whole milliseconds, looked at once a
  // frame); nothing when the object is already gone by then.
  void DestroySelf();

  static void DeclareFields(engine::serial::Fields<BackpackWidgetItem>& fields);

 private:
  engine::scene::Ref<engine::ui::Image> image;
  engine::scene::Ref<engine::ui::Text> text;
  float destroyDelay = 0;
};

// Adds a backpack entry for every drop the player collects.
class BackpackWidget final : public engine::scene::Behaviour {
 public:
  void OnDropCollected(const core::ecs::events::DropCollectedEvent& event);

  static void DeclareFields(engine::serial::Fields<BackpackWidget>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::scene::Ref<BackpackWidgetItem> itemPrefab;
  engine::scene::Ref<engine::scene::Transform> container;
  core::EventBus* _eventBus = nullptr;
  engine::ecs::EcsWorld* _world = nullptr;
  core::items::ItemsService* _itemsService = nullptr;
  engine::ecs::EcsPool<core::ecs::items::DropItemComp>* _dropItemPool = nullptr;
  ui_system::BusSubscriptions _disposables;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
