/*
 * Makes objects for spawn requests, either copied from a template or taken from the pool, and
 * binds each to an entity before activating it. A request is checked first, then the object is
 * obtained, and only then is an entity created if none is reused. The template is switched off
 * while this happens and put back to its earlier state afterwards.
 */
#include "core/common/prefab_factory.h"

#include <string>

#include "core/mono_links/collider_mono_entity.h"
#include "core/pooling/i_poolable.h"
#include "core/pooling/pooling_system.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace tarnwell::core::ecs::common {

using engine::scene::GameObject;
using engine::scene::Ref;
using mono_links::ColliderMonoEntity;
using mono_links::MonoEntity;

// SpawnSystem also calls this ahead of Spawn, so it must stay free of side effects. The order
// matters: the template is known to exist before its components are read.
std::string PrefabFactory::CheckRequest(const SpawnPrefabComp& request) const {
  if (!world_ || !world_->IsAlive()) return "the factory has no world";
  GameObject* prefab = request.Prefab.Get();
  if (!prefab) return "the request names no template";
  if (!prefab->GetComponent<MonoEntity>()) {
    return "the template '" + prefab->Name() + "' has no MonoEntity";
  }
  if (request.ReuseEntity && !world_->IsEntityAlive(request.Entity)) {
    return "the entity to reuse (" + std::to_string(request.Entity) + ") is not alive";
  }
  return {};
}

// Relies on CheckRequest having passed, as it uses the template and its MonoEntity without testing
// them.
Ref<MonoEntity> PrefabFactory::TakeFromPool(const SpawnPrefabComp& request) {
  Ref<MonoEntity> pooled = pooling::PoolingSystem::Pool(request.Prefab->GetComponent<MonoEntity>(),
                                                        request.Position, request.Rotation);
  if (!pooled) return {};
  pooled->GetTransform().SetParent(&GetTransform(), true);
  // A reused body may have been moved to another layer when it died.
  for (const Ref<ColliderMonoEntity>& collider :
       pooled->GetGameObject().GetComponentsInChildren<ColliderMonoEntity>()) {
    // An OriginalLayer of 0 leaves the collider's layer as it is.
    if (collider->OriginalLayer != 0) collider->GetGameObject().SetLayer(collider->OriginalLayer);
  }
  return pooled;
}

void PrefabFactory::Spawn(const SpawnPrefabComp& request, int& entity, Ref<GameObject>& gameObject,
                          Ref<MonoEntity>& monoEntity) {
  // Cleared first, so that every early return hands the caller -1 and empty references.
  entity = -1;
  gameObject = nullptr;
  monoEntity = nullptr;
  if (const std::string problem = CheckRequest(request); !problem.empty()) {
    engine::scene::LogError("PrefabFactory cannot spawn: " + problem);
    return;
  }
  GameObject& prefab = *request.Prefab;
  // The copy starts inactive, so it is bound to its entity before any of its components wake.
  const bool prefabActive = prefab.ActiveSelf();
  prefab.SetActive(false);
  Ref<GameObject> made;
  if (request.UsePooling) {
    if (Ref<MonoEntity> pooled = TakeFromPool(request))
      made = Ref<GameObject>(&pooled->GetGameObject());
  } else {
    made = engine::scene::Instantiate(Ref<GameObject>(&prefab), request.Position, request.Rotation,
                                      Ref<engine::scene::Transform>(&GetTransform()));
  }
  if (made && request.UseScale) made->GetTransform().SetLocalScale(request.Scale);
  // Comes after the copy is made, because the copy takes its active state from the template.
  prefab.SetActive(prefabActive);
  // Reached with nothing when the pool has no object to give. No entity has been created yet, so
  // none is left behind.
  if (!made) return;

  Ref<MonoEntity> component = made->GetComponent<MonoEntity>();
  const int bound = request.ReuseEntity ? request.Entity : world_->NewEntity();
  component->Make(*world_, bound);
  made->SetActive(true);
  entity = bound;
  gameObject = made;
  monoEntity = component;
}

void PrefabFactory::Dispose() {
  for (const Ref<pooling::IPoolable>& poolable :
       GetGameObject().GetComponentsInChildren<pooling::IPoolable>(true)) {
    // The list was gathered before the first Destroy, so each reference is resolved again at its
    // turn.
    if (pooling::IPoolable* p = poolable.Get()) p->Destroy();
  }
}

}  // namespace tarnwell::core::ecs::common
