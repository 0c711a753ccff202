#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/component_index.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/random.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine::scene {

struct WorldOptions {
  // Root of the assets (scenes/, resources/ below it).
  std::filesystem::path assetsRoot;
  std::uint32_t seed = 0;
};

// One running game: its objects, scenes, clock, random generator, resources and frame driver.
// Everything here runs on the thread that owns the world.
class World {
 public:
  explicit World(WorldOptions options = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }
  SceneManager& Scenes() { return scenes_; }
  Resources& GetResources() { return resources_; }
  PlayerLoop& Loop() { return loop_; }
  const std::filesystem::path& AssetsRoot() const { return assetsRoot_; }

  // Runs one frame (see PlayerLoop).
  void Tick(double unscaledDelta) { loop_.RunFrame(unscaledDelta); }

  // A copy of `original` (a template or a live object) and its hierarchy, in the active scene or
  // under `parent`. The copy of an active template is active and its components wake at once; a
  // copy of an inactive template stays inactive until activated. Handles between objects of the
  // copied hierarchy point into the copy. The root copy is named "<name>(Clone)".
  Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr,
                              bool instantiateInWorldSpace = false);
  Ref<GameObject> Instantiate(const GameObject& original, const glm::vec3& position,
                              const glm::quat& rotation, Transform* parent = nullptr);
  // A template object of no scene (what prefabs are loaded into); its components never run.
  Ref<GameObject> CreateTemplate(std::string name);
  // Moves a template into a scene (at the root, or under `parent`) and wakes it; used by loaders.
  void AttachToScene(GameObject& root, Scene scene, Transform* parent = nullptr);
  // Moves several template roots into a scene, then wakes them, so that every object exists
  // before the first Awake runs (how a scene file is loaded).
  void AttachToScene(const std::vector<GameObject*>& roots, Scene scene);
  // A copy of `original`'s hierarchy as a template with the original's name; nothing wakes.
  Ref<GameObject> CopyAsTemplate(const GameObject& original);

  // Keeps a non-scene asset (configuration, text) alive for the world's lifetime.
  Ref<Object> AdoptAsset(std::unique_ptr<Object> asset);

  void Destroy(Object& object, float delay = 0.0f);
  void DestroyImmediate(Object& object);

  // The first T on an object of a loaded scene (scenes in load order, roots in order, depth
  // first); inactive objects only when asked.
  template <class T>
  Ref<T> FindObjectOfType(bool includeInactive = false) const {
    std::vector<Component*> found = Findable<T>(includeInactive);
    if (found.empty()) return {};
    return Ref<T>(static_cast<T*>(found.size() == 1 ? found[0] : FirstInHierarchy(found)));
  }
  // Every T on objects of loaded scenes, in the order the components were made; inactive objects
  // only when asked.
  template <class T>
  std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<Ref<T>> out;
    index_.ForEach(typeid(T), &IsA<T>, [&](Component& c) {
      if (IsFindable(c, includeInactive)) out.emplace_back(static_cast<T*>(&c));
    });
    return out;
  }
  // The first active object of a loaded scene with that name, or none.
  Ref<GameObject> Find(std::string_view name) const;
  std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag) const;

  std::size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class Behaviour;
  friend class PlayerLoop;
  friend class SceneManager;
  friend class Object;

  GameObject& NewObject(std::string name, int scene);
  std::vector<GameObject*> SceneRoots() const;

  // Type searches.
  template <class T>
  static bool IsA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  template <class T>
  std::vector<Component*> Findable(bool includeInactive) const {
    std::vector<Component*> found;
    index_.ForEach(typeid(T), &IsA<T>, [&](Component& c) {
      if (IsFindable(c, includeInactive)) found.push_back(&c);
    });
    return found;
  }
  // On an object of a visible scene, not on its way out, and active unless inactive ones count.
  bool IsFindable(const Component& c, bool includeInactive) const;
  // The one of `found` that a depth-first walk of the scenes meets first.
  Component* FirstInHierarchy(const std::vector<Component*>& found) const;

  struct InvokeFrame;
  static void AssignHandle(Object& object, std::shared_ptr<ObjectHandle> handle);
  Ref<GameObject> CopyHierarchy(const GameObject& original);
  void Link(GameObject& root, int scene, Transform* parent);

  // Lifecycle.
  void RefreshComponent(Component& c);
  void RefreshHierarchy(GameObject& root);
  void SetSceneRecursive(GameObject& go, int scene);
  void RegisterCallbacks(Component& c);
  void UnregisterCallbacks(Component& c);
  bool Invoke(Component& c, void (Component::*callback)(), const char* callbackName);

  // Frame parts.
  void RunStarts();
  void RunList(int list, void (Component::*callback)(), const char* name, std::uint8_t bit);
  void ProcessDestroys();

  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void FreeObject(GameObject& go);

  std::filesystem::path assetsRoot_;
  // Outlives every object, whose components leave it as they go.
  mutable ComponentIndex index_;
  Time time_;
  Random random_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Object>> assets_;
  std::vector<Component*> lists_[3];  // fixed, update, late; null where removed
  std::size_t holes_[3] = {0, 0, 0};
  std::vector<Component*> pendingStart_;
  struct DelayedDestroy {
    Ref<Object> object;
    double at;
  };
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  SceneManager scenes_;
  Resources resources_;
  PlayerLoop loop_;
  InvokeFrame* invoking_ = nullptr;
  bool tearingDown_ = false;
};

}  // namespace engine::scene

namespace engine::scene {

// Shorthands on the original's world. A none original gives none and logs an error.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent = {},
                            bool instantiateInWorldSpace = false);
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const glm::vec3& position,
                            const glm::quat& rotation, const Ref<Transform>& parent = {});

// Copies the component's object (as above) and gives the copy's matching component.
namespace detail {
// Copies the object that holds `original` with `copyObject` and returns the copy's component at
// the same place in its component list.
template <class T, class CopyObject>
Ref<T> InstantiateComponent(const Ref<T>& original, CopyObject&& copyObject) {
  T* c = original.Get();
  if (!c) {
    LogError("the component to instantiate is none");
    return {};
  }
  GameObject& go = c->GetGameObject();
  std::size_t index = 0;
  while (go.ComponentAt(index).Get() != c) ++index;
  Ref<GameObject> copy = copyObject(Ref<GameObject>(&go));
  return copy ? RefCast<T>(copy->ComponentAt(index)) : Ref<T>{};
}
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original,
                                                            const Ref<Transform>& parent = {},
                                                            bool instantiateInWorldSpace = false) {
  return detail::InstantiateComponent(original, [&](const Ref<GameObject>& go) {
    return Instantiate(go, parent, instantiateInWorldSpace);
  });
}
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original,
                                                            const glm::vec3& position,
                                                            const glm::quat& rotation,
                                                            const Ref<Transform>& parent = {}) {
  return detail::InstantiateComponent(original, [&](const Ref<GameObject>& go) {
    return Instantiate(go, position, rotation, parent);
  });
}

}  // namespace engine::scene
