#pragma once

#include "engine/scene/component.h"

namespace engine::ecs {
class EcsWorld;
}

namespace tarnwell::core::ecs::mono_links {

// A scene component that puts something of its object onto the object's entity when the entity is
// made. Exactly two kinds: the entity component (MonoEntity) and component links (MonoLink<T>).
class MonoLinkBase : public engine::scene::Behaviour {
 public:
  virtual void Make(engine::ecs::EcsWorld& world, int entity) = 0;
};

}  // namespace tarnwell::core::ecs::mono_links
