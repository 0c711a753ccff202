/*
 * Climbs from an object through its parents to the first one with an enabled component that
 * implements a handler interface, then calls the enabled ones there.
 */
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine::ui {

namespace detail {
template <class T>
bool HasEnabled(const scene::GameObject& go) {
  for (const auto& c : go.GetComponents<T>()) {
    // A handler interface need not derive from Component, so the cast goes across to the component
    // to read its enabled state.
    auto* comp = dynamic_cast<scene::Component*>(c.Get());
    if (comp && comp->IsActiveAndEnabled()) return true;
  }
  return false;
}
}  // namespace detail

template <class T>
scene::GameObject* GetEventHandler(scene::GameObject* object) {
  for (scene::GameObject* go = object; go;) {
    if (detail::HasEnabled<T>(*go)) return go;
    scene::Transform* parent = go->GetTransform().Parent();
    go = parent ? &parent->GetGameObject() : nullptr;
  }
  return nullptr;
}

template <class T, class F>
scene::GameObject* ExecuteHierarchy(scene::GameObject* object, F&& call) {
  scene::GameObject* go = GetEventHandler<T>(object);
  if (!go) return nullptr;
  // Handlers may run any code, so the result is read back through this reference, not the raw
  // pointer.
  scene::Ref<scene::GameObject> keep(go);
  for (const auto& c : go->GetComponents<T>()) {
    auto* comp = dynamic_cast<scene::Component*>(c.Get());
    if (comp && comp->IsActiveAndEnabled()) call(*c.Get());
  }
  return keep.Get();
}

}  // namespace engine::ui
