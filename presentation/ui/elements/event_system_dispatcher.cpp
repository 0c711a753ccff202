/*
 * Keeps one persistent component that listens for pause and focus loss and answers both by sending
 * a left-button pointer-up to every selectable's handlers. Create makes the instance, and
 * OnDestroy drops the subscriptions and clears the shared reference.
 */
#include "presentation/ui/elements/event_system_dispatcher.h"

#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace tarnwell::common {

namespace {
engine::scene::Ref<EventSystemDispatcher>& InstanceRef() {
  static engine::scene::Ref<EventSystemDispatcher> instance;
  return instance;
}
}  // namespace

EventSystemDispatcher* EventSystemDispatcher::Instance() {
  return InstanceRef().Get();
}

void EventSystemDispatcher::Create(engine::scene::World& world) {
  // Repeated calls are harmless while the instance lives; once it is destroyed, a new one can be
  // made.
  if (InstanceRef()) return;
  auto go = engine::scene::GameObject::Create(world, "EventSystemDispatcher");
  world.Scenes().DontDestroyOnLoad(*go);
  InstanceRef() = go->AddComponent<EventSystemDispatcher>();
}

void EventSystemDispatcher::Awake() {
  auto& ui = engine::ui::UISystem::For(GetWorld());
  pause_ = ui.OnApplicationPause([this](bool paused) {
    if (paused) ResetPointerHandlers();
  });
  focus_ = ui.OnApplicationFocus([this](bool focused) {
    if (!focused) ResetPointerHandlers();
  });
}

void EventSystemDispatcher::OnDestroy() {
  pause_.Reset();
  focus_.Reset();
  // Only the registered instance clears the reference, so destroying another copy leaves it
  // intact.
  if (InstanceRef().Get() == this) InstanceRef() = {};
}

void EventSystemDispatcher::ResetPointerHandlers() {
  engine::ui::PointerEventData data;
  data.button = engine::ui::PointerButton::Left;
  // References are collected first because a pointer-up handler may destroy objects or change the
  // set of selectables during the loop.
  std::vector<engine::scene::Ref<engine::scene::GameObject>> objects;
  for (engine::ui::Selectable* s : engine::ui::Selectable::AllSelectables(GetWorld())) {
    objects.emplace_back(&s->GetGameObject());
  }
  for (const auto& go : objects) {
    if (!go) continue;
    for (const auto& h : go->GetComponents<engine::ui::PointerUpHandler>()) {
      if (h) h->OnPointerUp(data);
    }
  }
  // Clears the selection too, so no control stays selected after the interruption.
  if (auto* es = engine::ui::EventSystem::Current(GetWorld())) es->SetSelectedGameObject({});
}

}  // namespace tarnwell::common
