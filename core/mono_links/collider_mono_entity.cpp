/*
 * Ties the collider link's two serialized names to its members, so the serializer can fill them
 * from scene data.
 */
#include "core/mono_links/collider_mono_entity.h"

#include "engine/serial/fields.h"

namespace tarnwell::core::ecs::mono_links {

void ColliderMonoEntity::DeclareFields(engine::serial::Fields<ColliderMonoEntity>& fields) {
  fields.Add("MonoEntity", &ColliderMonoEntity::MonoEntity)
      .Add("OriginalLayer", &ColliderMonoEntity::OriginalLayer);
}

}  // namespace tarnwell::core::ecs::mono_links
