#pragma once

#include "core/mono_links/mono_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace tarnwell::core::ecs::physics {

// The entity's rigid body.
struct RigidbodyComp {
  engine::scene::Ref<engine::physics::Rigidbody> Rigidbody;
};

// One-frame request to switch the entity's collider off (Disable) or on.
struct ActivateColliderComp {
  bool Disable = false;
};

// Whether some camera sees the entity's renderer, as its visibility checker last heard.
struct CameraVisibilityComp {
  bool Visible = false;
};

class RigidbodyLink final : public mono_links::MonoLink<RigidbodyComp> {};

}  // namespace tarnwell::core::ecs::physics

namespace tarnwell::core::ecs::physics::components {

// The entity's main collider.
struct ColliderComp {
  engine::scene::Ref<engine::physics::Collider> Collider;
};

class ColliderLink final : public mono_links::MonoLink<ColliderComp> {};

}  // namespace tarnwell::core::ecs::physics::components
