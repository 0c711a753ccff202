#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine::ui {
class Canvas;
}

// Component, hierarchy and layer members of the game's shared extension functions. "Active"
// searches skip inactive objects; "inactive included" searches visit the whole hierarchy.
namespace Extensions {

template <class T>
engine::scene::Ref<T> AddComponentIfNone(engine::scene::GameObject& gameObject) {
  if (auto c = gameObject.GetComponent<T>()) return c;
  return gameObject.AddComponent<T>();
}
template <class T>
engine::scene::Ref<T> AddComponentIfNone(engine::scene::Component& behaviour) {
  return AddComponentIfNone<T>(behaviour.GetGameObject());
}

// When `result` is none or gone it becomes the object's T.
template <class T>
void GetComponentIfNull(const engine::scene::GameObject& gameObj, engine::scene::Ref<T>& result) {
  if (!result) result = gameObj.GetComponent<T>();
}
template <class T>
void GetComponentIfNull(const engine::scene::Component& behaviour, engine::scene::Ref<T>& result) {
  GetComponentIfNull(behaviour.GetGameObject(), result);
}
// When `result` is none or gone it becomes the first T of the behaviour's hierarchy (active).
template <class T>
void GetComponentInChildrenIfNull(const engine::scene::Component& behaviour,
                                  engine::scene::Ref<T>& result) {
  if (!result) result = behaviour.GetComponentInChildren<T>();
}

// The first T on the object or an ancestor, active or not; none in gives none out.
template <class T>
engine::scene::Ref<T> GetComponentInParentIncludingInactive(
    const engine::scene::Ref<engine::scene::GameObject>& gameObject) {
  return gameObject ? gameObject->GetComponentInParent<T>(true) : engine::scene::Ref<T>{};
}
template <class T>
engine::scene::Ref<T> GetComponentInParentIncludingInactive(
    const engine::scene::Ref<engine::scene::Component>& component) {
  return component ? component->GetGameObject().GetComponentInParent<T>(true)
                   : engine::scene::Ref<T>{};
}

// The Ts in the hierarchies of the direct children (active), child by child; not the object's.
template <class T>
std::vector<engine::scene::Ref<T>> GetComponentsInChildrenOnly(
    const engine::scene::Component& behaviour) {
  std::vector<engine::scene::Ref<T>> out;
  if (!behaviour.GetGameObject().ActiveInHierarchy()) return out;
  for (engine::scene::Transform* child : behaviour.GetTransform().Children()) {
    auto part = child->GetGameObject().GetComponentsInChildren<T>();
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// The object's own Ts, then those of its descendants (inactive included); each once.
template <class T>
std::vector<engine::scene::Ref<T>> GetComponentsWithChildrens(
    const engine::scene::GameObject& gameObject) {
  return gameObject.GetComponentsInChildren<T>(true);
}

// The nearest root canvas among the object's and its ancestors' canvases (active), or none.
engine::scene::Ref<engine::ui::Canvas> GetFirstRootCanvasInParent(
    const engine::scene::Transform& transform);

// Enables or disables the object's first T behaviour, when it has one.
template <class T>
void ToggleComponent(const engine::scene::GameObject& gameObject, bool enabled) {
  if (auto c = gameObject.GetComponent<T>()) c->SetEnabled(enabled);
}
// Enables or disables every T collider on the object itself.
template <class T>
void ToggleColiders(const engine::scene::GameObject& gameObject, bool enabled) {
  for (const auto& c : gameObject.GetComponents<T>()) c->SetEnabled(enabled);
}

// Over the T renderers of the hierarchy (active): false and a zero box when there are none; else
// true and the box around all their world boxes.
template <class T>
bool TryGetSharedBoundsFromChild(const engine::scene::GameObject& gameObject,
                                 engine::render::Bounds& bounds) {
  const auto renderers = gameObject.GetComponentsInChildren<T>();
  bounds = engine::render::Bounds{};
  if (renderers.empty()) return false;
  bounds = renderers.front()->GetBounds();
  glm::vec3 mn = bounds.Min(), mx = bounds.Max();
  for (const auto& r : renderers) {
    const engine::render::Bounds b = r->GetBounds();
    mn = glm::min(mn, b.Min());
    mx = glm::max(mx, b.Max());
  }
  bounds = engine::render::Bounds::FromMinMax(mn, mx);
  return true;
}

// Layers recorded by object instance id.
using LayersData = std::unordered_map<int, int>;

// Sets `layer` on the object and all its descendants (ancestors are not touched).
void SetLayerForAllInChildAndParent(engine::scene::GameObject& gameObject, int layer);
// The same, first recording in a new `oldLayersData` the layer of every object it changes.
void SetLayerForAllInChildAndParent(engine::scene::GameObject& gameObject, int layer,
                                    LayersData& oldLayersData);
// Puts back the recorded layer of the object and each descendant found in `layersData`.
void SetLayersForAllInChildAndParent(engine::scene::GameObject& gameObject,
                                     const LayersData& layersData);

// Switches emission off on every particle system of the hierarchy (active); live particles stay.
void DisableParticlesEmission(const engine::scene::GameObject& obj);

}  // namespace Extensions

namespace tarnwell::utils::MonoBehaviourExtensions {

template <class T>
engine::scene::Ref<T> AddComponentIfNone(engine::scene::GameObject& gameObject) {
  return Extensions::AddComponentIfNone<T>(gameObject);
}
template <class T>
engine::scene::Ref<T> AddComponentIfNone(engine::scene::Component& behaviour) {
  return Extensions::AddComponentIfNone<T>(behaviour);
}

}  // namespace tarnwell::utils::MonoBehaviourExtensions
