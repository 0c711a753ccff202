/*
 * Turns a resource path into a template through the world the asset belongs to, either at once or
 * on a later frame. The immediate way goes through prefab, which also spares a second load while
 * it is held.
 */
#include "core/pooling/scriptable_resource.h"

#include <memory>

#include "engine/scene/log.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace tarnwell::pooling {

using engine::scene::GameObject;
using engine::scene::Ref;

engine::scene::World* ScriptableResource::ResourceWorld() const {
  engine::scene::World* world = GetWorldPtr();
  if (!world) {
    engine::scene::LogError("ScriptableResource '" + Name() +
                            "' belongs to no world, so it cannot load '" + path + "'");
  }
  return world;
}

void ScriptableResource::LoadPrefabFromResources() {
  if (prefab) return;
  if (engine::scene::World* world = ResourceWorld()) {
    prefab = world->GetResources().Load<GameObject>(path);
  }
}

Ref<GameObject> ScriptableResource::GetPrefab(bool cache) {
  LoadPrefabFromResources();
  Ref<GameObject> loaded = prefab;
  // Drops the reference even when it was already held before this call; the caller's copy in
  // loaded stays.
  if (!cache) prefab = nullptr;
  return loaded;
}

namespace {
engine::tasks::Task<> LoadLater(Ref<engine::scene::Object> owner, engine::scene::World* world,
                                std::string path, std::function<void()> onDone) {
  co_await engine::tasks::NextFrame();
  // The asset may have gone during the wait; then world is not touched and onDone is not called.
  if (!owner) co_return;
  world->GetResources().Load<GameObject>(path);
  if (onDone) onDone();
}
}  // namespace

void ScriptableResource::LoadPrefabFromResourcesAsync(std::function<void()> onDone) {
  if (prefab) {
    if (onDone) onDone();
    return;
  }
  engine::scene::World* world = ResourceWorld();
  // Without a world nothing is started and onDone is not called; ResourceWorld has logged the
  // path.
  if (!world) return;
  // Runs on by itself; it ends quietly when this asset is gone first.
  LoadLater(Ref<engine::scene::Object>(this), world, path, std::move(onDone)).Forget();
}

}  // namespace tarnwell::pooling
