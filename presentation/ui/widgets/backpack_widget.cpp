/*
 * Turns the event of a collected drop into an entry on screen. The widget takes its services and
 * the drop pool in Awake, then listens on the bus; its handler reads the item and amount from the
 * entity's component and copies the prefab into the container. The copy fills in its own icon and
 * text and starts its own removal, so the widget keeps no reference to it.
 */
#include "presentation/ui/widgets/backpack_widget.h"

#include "core/event_bus/bus_events.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "gameplay/items/drop_components.h"
#include "gameplay/items/items_service.h"

namespace tarnwell::ui {

namespace {

// The reference is taken by value, so the coroutine holds its own during the wait. The object may
// be destroyed in the meantime, hence the test after it.
engine::tasks::Task<> DestroyAfter(engine::scene::Ref<engine::scene::GameObject> target,
                                   int milliseconds) {
  auto wait = engine::tasks::Delay(static_cast<float>(milliseconds) / 1000.0f);
  co_await wait;
  if (target) engine::scene::Object::Destroy(target);
}

}  // namespace

void BackpackWidgetItem::DeclareFields(engine::serial::Fields<BackpackWidgetItem>& f) {
  f.Add("image", &BackpackWidgetItem::image)
      .Add("text", &BackpackWidgetItem::text)
      .Add("destroyDelay", &BackpackWidgetItem::destroyDelay);
}

void BackpackWidgetItem::Initialize(core::items::ItemsService& itemsService,
                                    core::items::ItemType itemType, int amount) {
  core::items::ItemDef def;
  // An item without a definition leaves the image and text as the prefab has them, but the entry
  // is still removed on time.
  if (itemsService.TryFindItemDef(itemType, def)) {
    if (image) {
      image->SetSprite(def.DefaultIcon.empty()
                           ? engine::scene::Ref<engine::ui::Sprite>()
                           : GetWorld().GetResources().Load<engine::ui::Sprite>(def.DefaultIcon));
    }
    if (text) text->SetText(engine::ui::TryFormat("+{0}", {std::int64_t{amount}}).value_or(""));
  }
  DestroySelf();
}

void BackpackWidgetItem::DestroySelf() {
  // The cast drops fractions of a millisecond: 1.2345 s becomes 1234 ms.
  const int milliseconds = static_cast<int>(destroyDelay * 1000.0f);
  DestroyAfter(engine::scene::Ref<engine::scene::GameObject>(&GetGameObject()), milliseconds)
      .Forget();
}

void BackpackWidget::DeclareFields(engine::serial::Fields<BackpackWidget>& f) {
  f.Add("itemPrefab", &BackpackWidget::itemPrefab).Add("container", &BackpackWidget::container);
}

void BackpackWidget::Awake() {
  _eventBus = missing_.Service<core::EventBus>(*this, "EventBus");
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  _itemsService = missing_.Service<core::items::ItemsService>(*this, "ItemsService");
  // Without the world the pool stays null, and OnDropCollected then ignores its events.
  if (_world) _dropItemPool = &_world->GetPool<core::ecs::items::DropItemComp>();
  if (_eventBus) {
    _disposables.Add(_eventBus->Sub<core::ecs::events::DropCollectedEvent>(
        [this](const core::ecs::events::DropCollectedEvent& e) { OnDropCollected(e); }));
  }
}

void BackpackWidget::OnDestroy() {
  // The handler captures this widget by pointer, so it must not stay subscribed once the widget is
  // gone.
  _disposables.Clear();
}

void BackpackWidget::OnDropCollected(const core::ecs::events::DropCollectedEvent& event) {
  // The item and amount are read from the entity, so it must still have its component when the
  // event arrives.
  if (!_dropItemPool || !_dropItemPool->Has(event.EntityId)) return;
  const core::ecs::items::DropItemComp drop = _dropItemPool->Get(event.EntityId);
  engine::scene::Log("catch drop " + core::items::ItemTypeName(drop.Item));
  if (!missing_.Require(static_cast<bool>(itemPrefab), *this, "itemPrefab") ||
      !missing_.Require(static_cast<bool>(container), *this, "container") || !_itemsService) {
    return;
  }
  auto entry = engine::scene::Instantiate(itemPrefab, container);
  if (entry) entry->Initialize(*_itemsService, drop.Item, drop.Amount);
}

}  // namespace tarnwell::ui
