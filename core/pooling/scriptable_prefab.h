#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace tarnwell::pooling {

// A configuration asset that names one template object.
class ScriptablePrefab : public engine::scene::Object {
 public:
  engine::scene::Ref<engine::scene::GameObject> prefab;

  // The template's T, or none without a template.
  template <class T>
  engine::scene::Ref<T> GetPrefab() const {
    engine::scene::GameObject* go = prefab.Get();
    return go ? go->GetComponent<T>() : engine::scene::Ref<T>{};
  }
};

}  // namespace tarnwell::pooling
