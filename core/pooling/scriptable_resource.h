#pragma once

#include <functional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace tarnwell::pooling {

// A configuration asset that names a template by resource path and loads it on demand from the
// resources of the world it belongs to.
class ScriptableResource : public engine::scene::Object {
 public:
  std::string path;
  engine::scene::Ref<engine::scene::GameObject> prefab;
  int preloadedCount = 0;

  const std::string& ResourcePath() const { return path; }

  // Loads and holds the template unless one is held already.
  void LoadPrefabFromResources();
  // The template (loaded as needed). Without `cache` the held reference is dropped after it is
  // taken, so the engine may unload the template later.
  engine::scene::Ref<engine::scene::GameObject> GetPrefab(bool cache = true);
  template <class T>
  engine::scene::Ref<T> GetPrefab(bool cache = true) {
    engine::scene::Ref<engine::scene::GameObject> go = GetPrefab(cache);
    return go ? go->GetComponent<T>() : engine::scene::Ref<T>{};
  }
  // Loads and keeps the template; its T or none.
  template <class T>
  engine::scene::Ref<T> GetPoolablePrefab() {
    return GetPrefab<T>(true);
  }
  // Loads the template unless held, then fills the pool with `preloadedCount` idle objects.
  // (Defined with the pool, in pooling_system.h.)
  template <class T>
  void Load();

  // Starts a load that finishes on a later frame and then calls `onDone` (when given). The
  // result is not held; a later synchronous load takes it from the resources' cache. With a
  // template already held nothing is loaded and `onDone` is called at once.
  void LoadPrefabFromResourcesAsync(std::function<void()> onDone);

 private:
  engine::scene::World* ResourceWorld() const;
};

}  // namespace tarnwell::pooling
