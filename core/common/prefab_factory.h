#pragma once

#include "core/common/common_components.h"
#include "core/mono_links/mono_entity.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace engine::ecs {
class EcsWorld;
}

namespace tarnwell::core::ecs::common {

// Turns spawn requests into live scene objects bound to entities. Every object it makes is a child
// of the factory's own transform.
class PrefabFactory final : public engine::scene::Behaviour {
 public:
  PrefabFactory() = default;
  // A copy starts without a world.
  PrefabFactory(const PrefabFactory& other) : engine::scene::Behaviour(other) {}

  void SetWorld(engine::ecs::EcsWorld* world) { world_ = world; }
  engine::ecs::EcsWorld* World() const { return world_; }

  // Makes the request's object (from the pool with UsePooling, else a new copy), binds it to the
  // request's Entity (ReuseEntity, which must be alive) or a new entity, and activates it. Gives
  // entity -1 and makes nothing when the request cannot be served (no world, no template, no
  // entity component on it, an entity to reuse that is not alive); the reason is logged.
  void Spawn(const SpawnPrefabComp& request, int& entity,
             engine::scene::Ref<engine::scene::GameObject>& gameObject,
             engine::scene::Ref<mono_links::MonoEntity>& monoEntity);

  // Why the request cannot be served, or empty when it can.
  std::string CheckRequest(const SpawnPrefabComp& request) const;

  // Destroys every poolable object below the factory, inactive ones included.
  void Dispose();

 private:
  engine::scene::Ref<mono_links::MonoEntity> TakeFromPool(const SpawnPrefabComp& request);

  engine::ecs::EcsWorld* world_ = nullptr;
};

}  // namespace tarnwell::core::ecs::common
