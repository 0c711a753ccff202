/*
 * Places a pooled copy of a template at the spawner's position and resets its scale.
 */
#include "core/pooling/poolable_object_spawner.h"

#include "core/pooling/pooling_system.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace tarnwell::pooling {

void PoolableObjectSpawner::DeclareFields(engine::serial::Fields<PoolableObjectSpawner>& fields) {
  fields.Add("prefab", &PoolableObjectSpawner::prefab)
      .Add("affectScale", &PoolableObjectSpawner::affectScale);
}

void PoolableObjectSpawner::Spawn() {
  if (!prefab) return;
  // glm's constructor takes w first, so this is the identity rotation.
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  auto spawned = PoolingSystem::Pool(prefab, GetTransform().Position(), identity);
  if (!spawned) return;
  // Set in both cases, since a reused object may still carry the scale of its previous use.
  spawned->GetTransform().SetLocalScale(affectScale ? GetTransform().LossyScale()
                                                    : glm::vec3(1.0f));
}

}  // namespace tarnwell::pooling
