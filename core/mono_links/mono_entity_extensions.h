#pragma once

#include "core/mono_links/mono_entity.h"
#include "engine/scene/object.h"

namespace tarnwell::core::ecs::mono_links {

// The validity test for every stored entity-component reference.
struct MonoEntityExtensions {
  // True when the reference names a live component whose entity is bound.
  static bool IsValid(const engine::scene::Ref<MonoEntity>& monoEntity) {
    const MonoEntity* entity = monoEntity.Get();
    return entity != nullptr && entity->Alive();
  }
};

inline bool IsValid(const engine::scene::Ref<MonoEntity>& monoEntity) {
  return MonoEntityExtensions::IsValid(monoEntity);
}

}  // namespace tarnwell::core::ecs::mono_links
