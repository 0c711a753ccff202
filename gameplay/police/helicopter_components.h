#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine::camera {
class ImpulseSource;
}
namespace engine::render {
class MeshRenderer;
}
namespace engine::scene {
class GameObject;
}

namespace tarnwell::core::ecs::helicopter {

// Marks a helicopter.
struct HelicopterComp {};

// The damage effects of a helicopter, set on its template.
struct FireAbleComp {
  engine::scene::Ref<engine::scene::GameObject> Smoke;
  engine::scene::Ref<engine::scene::GameObject> Fire;
  engine::scene::Ref<engine::scene::GameObject> Explosion;
  engine::scene::Ref<engine::camera::ImpulseSource> ImpulseSource;
  std::vector<engine::scene::Ref<engine::render::MeshRenderer>> BodyMeshRenderers;
};

}  // namespace tarnwell::core::ecs::helicopter
