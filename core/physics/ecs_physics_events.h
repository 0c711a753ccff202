#pragma once

#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace engine::ecs {
class EcsWorld;
}

namespace tarnwell::core::ecs::physics {

// Writes physics reports into the game world as event components. The systems runner sets the
// world when a level starts and clears it when the level's runner goes; while it is empty every
// registration does nothing.
class EcsPhysicsEvents {
 public:
  EcsPhysicsEvents() = delete;

  using MonoEntityRef = engine::scene::Ref<mono_links::MonoEntity>;
  using GameObjectRef = engine::scene::Ref<engine::scene::GameObject>;
  using ColliderRef = engine::scene::Ref<engine::physics::Collider>;

  static inline engine::ecs::EcsWorld* EcsWorld = nullptr;

  // Each makes a new entity holding only the event.
  static void RegisterTriggerEnterEvent(const MonoEntityRef& sender,
                                        const MonoEntityRef& colliderMonoEntity,
                                        const GameObjectRef& senderGameObject,
                                        const ColliderRef& collider);
  static void RegisterTriggerStayEvent(const MonoEntityRef& sender,
                                       const MonoEntityRef& colliderMonoEntity,
                                       const GameObjectRef& senderGameObject,
                                       const ColliderRef& collider);
  static void RegisterTriggerExitEvent(const MonoEntityRef& sender,
                                       const MonoEntityRef& colliderMonoEntity,
                                       const GameObjectRef& senderGameObject,
                                       const ColliderRef& collider);
  // `senderGameObject` is accepted for symmetry and not stored.
  static void RegisterCollisionEnterEvent(const MonoEntityRef& sender,
                                          const MonoEntityRef& colliderMonoEntity,
                                          const GameObjectRef& senderGameObject,
                                          const engine::physics::Collision& collision);
  static void RegisterCollisionStayEvent(const MonoEntityRef& sender,
                                         const MonoEntityRef& colliderMonoEntity,
                                         const GameObjectRef& senderGameObject,
                                         const engine::physics::Collision& collision);
  static void RegisterCollisionExitEvent(const MonoEntityRef& sender,
                                         const MonoEntityRef& colliderMonoEntity,
                                         const GameObjectRef& senderGameObject,
                                         const engine::physics::Collision& collision);

  // Tag the sender's own entity (once until the clean-up) and keep its CameraVisibilityComp.
  static void RegisterBecameVisibleEvent(const MonoEntityRef& sender);
  static void RegisterBecameInvisibleEvent(const MonoEntityRef& sender);

 private:
  template <class Event>
  static void RegisterTrigger(const MonoEntityRef& sender, const MonoEntityRef& colliderMonoEntity,
                              const GameObjectRef& senderGameObject, const ColliderRef& collider);
  template <class Event>
  static void RegisterCollision(const MonoEntityRef& sender,
                                const MonoEntityRef& colliderMonoEntity,
                                const engine::physics::Collision& collision);
  template <class Event>
  static void RegisterVisibility(const MonoEntityRef& sender, bool visible);
};

}  // namespace tarnwell::core::ecs::physics
