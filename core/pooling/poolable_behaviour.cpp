/*
 * Connects a scene component to PoolingSystem: a push stacks it for reuse, while Destroy, called
 * when its stack is unloaded, ends it.
 */
#include "core/pooling/poolable_behaviour.h"

#include "core/pooling/pooling_system.h"
#include "engine/scene/game_object.h"

namespace tarnwell::pooling {

void PoolableBehaviour::PushToPool() {
  PoolingSystem::Push(this);
}

void PoolableBehaviour::Destroy() {
  if (destroyed_) return;
  engine::scene::Object::Destroy(engine::scene::Ref<engine::scene::Object>(&GetGameObject()));
}

}  // namespace tarnwell::pooling
