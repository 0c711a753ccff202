/*
 * Feeds spawn requests to the scene's PrefabFactory and records the resulting object on its
 * entity. Set-up errors throw before any request is touched, while a bad request is logged and
 * dropped so the others still go through.
 */
#include "core/common/spawn_system.h"

#include <stdexcept>
#include <string>

#include "core/config/scene_config.h"
#include "engine/scene/log.h"

namespace tarnwell::core::ecs::common {

void SpawnSystem::Run(engine::ecs::EcsSystems&) {
  if (!sceneConfig_) throw std::logic_error("SpawnSystem needs the SceneConfig injected");
  PrefabFactory* factory = sceneConfig_->PrefabFactory.Get();
  // A missing factory or one without a world is a set-up error, not a bad request: requests wait.
  if (!factory) throw std::logic_error("SpawnSystem: the SceneConfig has no PrefabFactory");
  if (!factory->World()) throw std::logic_error("SpawnSystem: the PrefabFactory has no world");
  auto& requests = filter_.Pool<SpawnPrefabComp>();
  for (int requester : filter_) {
    // Copied out of the pool, so the values hold while Spawn binds entities and components change.
    const SpawnPrefabComp request = requests.Get(requester);
    if (const std::string problem = factory->CheckRequest(request); !problem.empty()) {
      engine::scene::LogError("SpawnSystem dropped the spawn request of entity " +
                              std::to_string(requester) + ": " + problem);
      requests.Del(requester);
      continue;
    }
    int entity = -1;
    engine::scene::Ref<engine::scene::GameObject> object;
    engine::scene::Ref<mono_links::MonoEntity> monoEntity;
    factory->Spawn(request, entity, object, monoEntity);
    // The request passed its check but no object came back; it is kept and tried again on the next
    // run.
    if (entity == -1) continue;
    if (!gameObjects_->Has(entity)) {
      GameObjectComp& record = gameObjects_->Add(entity);
      record.GameObject = object;
      record.Transform = engine::scene::Ref<engine::scene::Transform>(&object->GetTransform());
      record.MonoEntity = monoEntity;
      record.UsePooling = request.UsePooling;
    } else {
      // An existing record keeps its object references and takes only the flag, which later
      // decides whether the destroy system returns the object to the pool.
      gameObjects_->Get(entity).UsePooling = request.UsePooling;
    }
    requests.Del(requester);
  }
}

}  // namespace tarnwell::core::ecs::common
