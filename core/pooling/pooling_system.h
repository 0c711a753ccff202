#pragma once

#include <cstddef>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/pooling/i_poolable.h"
#include "core/pooling/scriptable_prefab.h"
#include "core/pooling/scriptable_resource.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace tarnwell::pooling {

// One process-wide pool: a last-in-first-out stack of idle objects per template, keyed by the
// instance id of the template component (so one template pooled as two component types has two
// stacks). Stacks are never trimmed; entries whose objects were destroyed meanwhile are dropped
// when a take meets them. Main thread only.
//
// A take pops one idle object of the template (or copies the template when there is none, or
// when the popped one is gone), activates it and returns it. A push deactivates an object and
// stacks it under its PoolId, once.
class PoolingSystem {
 public:
  PoolingSystem() = delete;

  template <class T>
  using Ref = engine::scene::Ref<T>;

  // The basic take. A gone template gives none.
  template <class T>
  static Ref<T> Pool(const Ref<T>& prefab) {
    return Take(prefab, nullptr);
  }
  // A reused object is placed before it is activated; a new one is made at the pose.
  template <class T>
  static Ref<T> Pool(const Ref<T>& prefab, const glm::vec3& position, const glm::quat& rotation) {
    const Pose pose{position, rotation};
    return Take(prefab, &pose);
  }
  // The basic take, then the object goes under `parent`.
  template <class T>
  static Ref<T> Pool(const Ref<T>& prefab, engine::scene::Transform* parent, bool worldPosStays) {
    Ref<T> taken = Pool(prefab);
    if (taken) taken->GetTransform().SetParent(parent, worldPosStays);
    return taken;
  }
  // The take at the scene root with the world pose kept, then moved into `scene`.
  template <class T>
  static Ref<T> Pool(const Ref<T>& prefab, engine::scene::Scene scene) {
    Ref<T> taken = Pool(prefab, nullptr, true);
    if (taken) MoveToScene(taken->GetGameObject(), scene);
    return taken;
  }
  // Pops an idle object of the key; none (and nothing made) when there is none or it is gone.
  template <class T>
  static Ref<T> Pool(int prefabId) {
    Ref<IPoolable> popped;
    if (!Pop(prefabId, popped)) return {};
    Ref<T> taken = CastEntry<T>(popped);
    taken->GetGameObject().SetActive(true);
    return taken;
  }
  // Loads the template from the world's resources (each call), then the basic take.
  template <class T>
  static Ref<T> Pool(engine::scene::World& world, std::string_view resourcePath) {
    Ref<T> prefab = world.GetResources().Load<T>(resourcePath);
    if (!prefab) return {};
    return Pool(prefab);
  }
  template <class T>
  static Ref<T> Pool(const ScriptablePrefab* asset) {
    if (!asset) return {};
    return Pool(asset->GetPrefab<T>());
  }
  template <class T>
  static Ref<T> Pool(const ScriptablePrefab* asset, engine::scene::Transform* parent,
                     bool worldPosStays) {
    if (!asset) return {};
    return Pool(asset->GetPrefab<T>(), parent, worldPosStays);
  }
  template <class T>
  static Ref<T> Pool(const ScriptablePrefab* asset, const glm::vec3& position,
                     const glm::quat& rotation) {
    if (!asset) return {};
    return Pool(asset->GetPrefab<T>(), position, rotation);
  }
  template <class T>
  static Ref<T> Pool(ScriptableResource* asset) {
    if (!asset) return {};
    return Pool(asset->GetPoolablePrefab<T>());
  }
  template <class T>
  static Ref<T> Pool(ScriptableResource* asset, engine::scene::Transform* parent,
                     bool worldPosStays) {
    if (!asset) return {};
    return Pool(asset->GetPoolablePrefab<T>(), parent, worldPosStays);
  }

  // Tops the template's stack up to `count` idle objects; never removes any.
  template <class T>
  static void Preload(const Ref<T>& prefab, int count) {
    T* t = prefab.Get();
    if (!t) return;
    const int key = t->GetInstanceID();
    count -= static_cast<int>(IdleCount(key));
    for (int i = 0; i < count; ++i) {
      Ref<T> made = engine::scene::Instantiate(prefab);
      if (!made) return;
      made->SetPoolId(key);
      Push(made.Get());
    }
  }

  // Hands an object back: deactivated and stacked under its PoolId, unless already there.
  static void Push(IPoolable* object);
  static void Push(const Ref<IPoolable>& object) { Push(object.Get()); }
  // Puts the object under `parent` (world pose kept), then pushes it.
  static void Push(IPoolable* object, engine::scene::Transform* parent);
  // Detaches the object to its scene root (world pose kept), pushes it, then moves it into
  // `scene`.
  static void Push(IPoolable* object, engine::scene::Scene scene);
  static void PushToMainSceneRoot(IPoolable* object);

  // Destroys every idle object of the template; its stack stays registered, empty.
  template <class T>
  static void Unload(const Ref<T>& prefab) {
    if (T* t = prefab.Get()) UnloadKey(t->GetInstanceID());
  }

  static void SetRootScene(engine::scene::Scene scene);
  // Every PoolableBehaviour on the component's object and below it, inactive ones included,
  // goes back to the root scene; with `ignoreSelf` the component itself stays.
  static void PushAllChilds(engine::scene::Component& component, bool ignoreSelf);
  // Every root object of the scene that carries a PoolableBehaviour goes back to the root scene.
  static void PushAllRoots(engine::scene::Scene scene);

  // Whether the key has a stack, and how many entries (gone ones included) it holds.
  static bool HasStack(int poolId);
  static std::size_t IdleCount(int poolId);

 private:
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };

  template <class T>
  static Ref<T> Take(const Ref<T>& prefab, const Pose* pose) {
    T* t = prefab.Get();
    if (!t) return {};
    const int key = t->GetInstanceID();
    Ref<IPoolable> popped;
    Ref<T> taken;
    if (Pop(key, popped)) {
      taken = CastEntry<T>(popped);
      if (pose) taken->GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    } else {
      taken = pose ? engine::scene::Instantiate(prefab, pose->position, pose->rotation)
                   : engine::scene::Instantiate(prefab);
      if (!taken) return {};
      taken->SetPoolId(key);
    }
    taken->GetGameObject().SetActive(true);
    return taken;
  }

  template <class T>
  static Ref<T> CastEntry(const Ref<IPoolable>& entry) {
    Ref<T> cast = engine::scene::RefCast<T>(entry);
    if (!cast) throw std::bad_cast();
    return cast;
  }

  // Pops one entry of the key; false when there is none or the popped one is gone.
  static bool Pop(int key, Ref<IPoolable>& popped);
  static void UnloadKey(int key);
  static void MoveToScene(engine::scene::GameObject& object, engine::scene::Scene scene);
  static engine::scene::Component* ComponentOf(IPoolable* object);

  using Stack = std::vector<Ref<IPoolable>>;
  static std::unordered_map<int, Stack>& GlobalPool();
  static engine::scene::Scene& RootScene();
};

}  // namespace tarnwell::pooling

template <class T>
void tarnwell::pooling::ScriptableResource::Load() {
  if (prefab) return;
  LoadPrefabFromResources();
  if (!prefab || preloadedCount <= 0) return;
  if (auto component = prefab->GetComponent<T>()) PoolingSystem::Preload(component, preloadedCount);
}
