#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace tarnwell::pooling {

// A template named by resource path, embedded in other assets; loaded and held on first use.
struct ResourcePrefab {
  std::string path;
  engine::scene::Ref<engine::scene::GameObject> prefab;

  template <class T>
  engine::scene::Ref<T> GetPrefab(engine::scene::World& world) {
    if (!prefab) prefab = world.GetResources().Load<engine::scene::GameObject>(path);
    return prefab ? prefab->GetComponent<T>() : engine::scene::Ref<T>{};
  }
};

}  // namespace tarnwell::pooling
