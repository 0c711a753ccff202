#pragma once

#include <string>
#include <typeindex>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace engine::timeline {

// The kind of object a track's output must be bound to: a game object, or a component type.
struct BindingType {
  std::type_index type;
  std::string name;
  // Whether `object` is of this type (exactly, or derived from it).
  bool (*accepts)(const scene::Object& object);
  // This type's component on `go` (or `go` itself for the game-object type); none without one.
  scene::Ref<scene::Object> (*findOn)(const scene::GameObject& go);
  // The first one on `go`'s children, depth first, inactive ones included.
  scene::Ref<scene::Object> (*findInChildren)(const scene::GameObject& go);

  bool IsGameObject() const { return type == typeid(scene::GameObject); }

  template <class T>
  static const BindingType& Of() {
    static const BindingType instance{
        typeid(T), scene::TypeName(typeid(T)),
        [](const scene::Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
        [](const scene::GameObject& go) -> scene::Ref<scene::Object> {
          if constexpr (std::is_same_v<T, scene::GameObject>) {
            return scene::Ref<scene::Object>(const_cast<scene::GameObject*>(&go));
          } else {
            return go.GetComponent<T>();
          }
        },
        [](const scene::GameObject& go) -> scene::Ref<scene::Object> {
          if constexpr (std::is_same_v<T, scene::GameObject>) {
            return scene::Ref<scene::Object>(const_cast<scene::GameObject*>(&go));
          } else {
            for (const auto& c : go.GetComponentsInChildren<T>(true)) {
              if (&c->GetGameObject() != &go) return c;
            }
            return {};
          }
        }};
    return instance;
  }
};

}  // namespace engine::timeline
