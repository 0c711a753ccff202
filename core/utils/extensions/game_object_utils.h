#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine::scene {
class World;
}
namespace engine::ui {
class Graphic;
}

namespace tarnwell::utils::GameObjectUtils {

template <class T>
engine::scene::Ref<T> AddMissingComponent(engine::scene::GameObject& go) {
  if (auto c = go.GetComponent<T>()) return c;
  return go.AddComponent<T>();
}

// Sets `layer` on the object and all its descendants.
void SetLayerRecursivelly(engine::scene::GameObject& gameObject, int layer);

// A copy of the template under `parent` with the template's local pose and its own name (no
// suffix); `resetTransform` zeroes the local position and rotation.
engine::scene::Ref<engine::scene::GameObject> Instantiate(
    const engine::scene::Ref<engine::scene::GameObject>& prefab, engine::scene::Transform* parent,
    bool resetTransform);
// The template at the resource path, copied with `resetTransform` set. A path that names no
// resource (or leaves the resource root) fails with std::invalid_argument
// "Resource <path> not found".
engine::scene::Ref<engine::scene::GameObject> Instantiate(engine::scene::World& world,
                                                          std::string_view path,
                                                          engine::scene::Transform* parent);

namespace detail {
engine::scene::Ref<engine::scene::GameObject> LoadTemplate(engine::scene::World& world,
                                                           std::string_view path);
}

template <class T>
requires std::is_base_of_v<engine::scene::Component, T> engine::scene::Ref<T> Instantiate(
    const engine::scene::Ref<T>& prefab, engine::scene::Transform* parent, bool resetTransform) {
  if (!prefab) return {};
  engine::scene::GameObject& go = prefab->GetGameObject();
  std::size_t index = 0;
  while (go.ComponentAt(index).Get() != prefab.Get()) ++index;
  auto copy =
      Instantiate(engine::scene::Ref<engine::scene::GameObject>(&go), parent, resetTransform);
  return copy ? engine::scene::RefCast<T>(copy->ComponentAt(index)) : engine::scene::Ref<T>{};
}

template <class T>
requires std::is_base_of_v<engine::scene::Component, T> engine::scene::Ref<T> Instantiate(
    engine::scene::World& world, std::string_view path, engine::scene::Transform* parent) {
  auto go = detail::LoadTemplate(world, path);
  auto prefab = go->GetComponent<T>();
  if (!prefab) throw std::invalid_argument("Resource " + std::string(path) + " not found");
  return Instantiate(prefab, parent, true);
}

}  // namespace tarnwell::utils::GameObjectUtils

namespace tarnwell::utils::GraphicUtils {

// Sets the alpha of the graphic's colour; red, green and blue stay.
void SetAlpha(engine::ui::Graphic& graphic, float alpha);

}  // namespace tarnwell::utils::GraphicUtils
