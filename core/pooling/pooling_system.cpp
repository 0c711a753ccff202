/*
 * Keeps idle objects in stacks keyed by PoolId, with one static map and one static root scene
 * shared by all callers. The Push overloads change the parent or scene around the basic Push,
 * which does the deactivating and stacking. SetRootScene has to run before PushToMainSceneRoot,
 * PushAllChilds or PushAllRoots, since their final move throws on an invalid scene.
 */
#include "core/pooling/pooling_system.h"

#include <algorithm>
#include <stdexcept>

#include "core/pooling/poolable_behaviour.h"

namespace tarnwell::pooling {

using engine::scene::Component;
using engine::scene::GameObject;
using engine::scene::Scene;
using engine::scene::Transform;

std::unordered_map<int, PoolingSystem::Stack>& PoolingSystem::GlobalPool() {
  static std::unordered_map<int, Stack> pool;
  return pool;
}

Scene& PoolingSystem::RootScene() {
  static Scene scene;
  return scene;
}

// IPoolable and Component are unrelated bases, so only a dynamic_cast can cross between them; a
// null object gives null.
Component* PoolingSystem::ComponentOf(IPoolable* object) {
  return dynamic_cast<Component*>(object);
}

// Removes at most one entry per call, even a gone one. With a live A below a destroyed B, the
// first call drops B and returns false, so Take makes a new object; the next call returns A.
bool PoolingSystem::Pop(int key, Ref<IPoolable>& popped) {
  auto found = GlobalPool().find(key);
  if (found == GlobalPool().end() || found->second.empty()) return false;
  popped = std::move(found->second.back());
  found->second.pop_back();
  return static_cast<bool>(popped);
}

void PoolingSystem::Push(IPoolable* object) {
  Component* component = ComponentOf(object);
  if (!component) return;
  component->GetGameObject().SetActive(false);
  // The first push under a key creates its stack here.
  Stack& stack = GlobalPool()[object->PoolId()];
  const Ref<IPoolable> entry(object);
  // A second push of an idle object finds its entry and adds nothing; a duplicate would let two
  // takers receive the same object.
  if (std::find(stack.begin(), stack.end(), entry) == stack.end()) stack.push_back(entry);
}

void PoolingSystem::Push(IPoolable* object, Transform* parent) {
  Component* component = ComponentOf(object);
  if (!component) return;
  component->GetTransform().SetParent(parent, true);
  Push(object);
}

void PoolingSystem::Push(IPoolable* object, Scene scene) {
  Component* component = ComponentOf(object);
  if (!component) return;
  // Detaching first makes the object a root of its scene before it is moved to another.
  component->GetTransform().SetParent(nullptr, true);
  Push(object);
  MoveToScene(component->GetGameObject(), scene);
}

void PoolingSystem::PushToMainSceneRoot(IPoolable* object) {
  Push(object, RootScene());
}

void PoolingSystem::MoveToScene(GameObject& object, Scene scene) {
  if (!scene.IsValid()) {
    throw std::logic_error("cannot move '" + object.Name() +
                           "' into the pool's root scene: SetRootScene was not called");
  }
  object.GetWorld().Scenes().MoveGameObjectToScene(object, scene);
}

void PoolingSystem::UnloadKey(int key) {
  auto found = GlobalPool().find(key);
  if (found == GlobalPool().end()) return;
  // Destroy may reach back into the pool; work on the entries taken out first.
  Stack entries = std::move(found->second);
  // A moved-from vector has unspecified contents, so it is cleared explicitly. The key stays, so
  // HasStack still returns true.
  found->second.clear();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (IPoolable* entry = it->Get()) entry->Destroy();
  }
}

void PoolingSystem::SetRootScene(Scene scene) {
  RootScene() = scene;
}

void PoolingSystem::PushAllChilds(Component& component, bool ignoreSelf) {
  for (const Ref<PoolableBehaviour>& poolable :
       component.GetGameObject().GetComponentsInChildren<PoolableBehaviour>(true)) {
    // Compares components, not objects: another PoolableBehaviour on the same object is still
    // pushed.
    if (ignoreSelf && static_cast<Component*>(poolable.Get()) == &component) continue;
    PushToMainSceneRoot(poolable.Get());
  }
}

void PoolingSystem::PushAllRoots(Scene scene) {
  for (const Ref<GameObject>& root : scene.GetRootGameObjects()) {
    // Only the root objects themselves are looked at; poolables deeper in the hierarchy are not
    // pushed separately.
    if (!root) continue;
    if (auto poolable = root->GetComponent<PoolableBehaviour>()) {
      PushToMainSceneRoot(poolable.Get());
    }
  }
}

bool PoolingSystem::HasStack(int poolId) {
  return GlobalPool().contains(poolId);
}

std::size_t PoolingSystem::IdleCount(int poolId) {
  auto found = GlobalPool().find(poolId);
  return found == GlobalPool().end() ? 0 : found->second.size();
}

}  // namespace tarnwell::pooling
