#pragma once

#include "core/mono_links/mono_entity.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::mono_links {

// Names the entity component that the collider on this object belongs to, so contacts with it
// can be traced to an entity. OriginalLayer keeps the layer a death moved the object away from
// (0: none recorded).
class ColliderMonoEntity final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<mono_links::MonoEntity> MonoEntity;
  int OriginalLayer = 0;

  static void DeclareFields(engine::serial::Fields<ColliderMonoEntity>& fields);
};

}  // namespace tarnwell::core::ecs::mono_links
