/*
 * Serves one-off requests on an entity's scene object: a force with a chosen mode, a continuous
 * push and the removal of mesh colliders. Each system visits entities that hold both its request
 * and a GameObjectComp, and deletes the request once served so that it acts once. When the target
 * is missing, the force request is kept for a later run, while the other two are dropped.
 */
#include "core/common/body_request_systems.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace tarnwell::core::ecs::common {

namespace {
// Null both when the object is gone and when it has no Rigidbody.
engine::physics::Rigidbody* BodyOf(const GameObjectComp& record) {
  engine::scene::GameObject* object = record.GameObject.Get();
  return object ? object->GetComponent<engine::physics::Rigidbody>().Get() : nullptr;
}
}  // namespace

void AddForceSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = filter_.Pool<AddForceComp>();
  for (int entity : filter_) {
    engine::physics::Rigidbody* body = BodyOf(filter_.Get<GameObjectComp>(entity));
    if (!body) continue;
    // This refers into the pool, so it is read before Del removes the component.
    const AddForceComp& request = requests.Get(entity);
    body->AddForce(request.Force, request.Mode);
    requests.Del(entity);
  }
}

void ImpactSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = filter_.Pool<ImpactComp>();
  for (int entity : filter_) {
    if (auto* body = BodyOf(filter_.Get<GameObjectComp>(entity))) {
      body->AddForce(requests.Get(entity).Force, engine::physics::ForceMode::Force);
    }
    requests.Del(entity);
  }
}

void RemoveMeshCollidersSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = filter_.Pool<cleanup::RemoveMeshCollidersComp>();
  for (int entity : filter_) {
    if (engine::scene::GameObject* object = filter_.Get<GameObjectComp>(entity).GameObject.Get()) {
      for (const auto& collider :
           object->GetComponentsInChildren<engine::physics::MeshCollider>()) {
        engine::scene::Object::Destroy(collider);
      }
    }
    requests.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::common
