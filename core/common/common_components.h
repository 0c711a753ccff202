#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::mono_links {
class MonoEntity;
}

// The records that almost every gameplay system shares.
namespace tarnwell::core::ecs::common {

// The entity's scene object. With UsePooling the object came from the pool and goes back to it.
struct GameObjectComp {
  engine::scene::Ref<engine::scene::GameObject> GameObject;
  engine::scene::Ref<engine::scene::Transform> Transform;
  engine::scene::Ref<mono_links::MonoEntity> MonoEntity;
  bool UsePooling = false;
};

// Request to spawn a template object; with ReuseEntity it is bound to Entity, otherwise to a new
// entity.
struct SpawnPrefabComp {
  engine::scene::Ref<engine::scene::GameObject> Prefab;
  glm::vec3 Position{0.0f};
  glm::vec3 Scale{0.0f};
  bool UseScale = false;
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int Entity = 0;
  bool ReuseEntity = false;
  bool UsePooling = false;
};

// Request to destroy the entity and its object; when delayed, after Time seconds.
struct DestroyComp {
  bool Delayed = false;
  float Time = 0.0f;
};

// Destroy this entity once the referenced one no longer exists.
struct DestroyOnDeleteComp {
  engine::ecs::EcsPackedEntity Entity;
};

// The entity sleeps for Time seconds; many systems leave sleeping entities alone.
struct SleepComp {
  float Time = 0.0f;
};

// Request to add a force to the object's rigid body.
struct AddForceComp {
  glm::vec3 Force{0.0f};
  engine::physics::ForceMode Mode = engine::physics::ForceMode::Force;
};

// Request to push the object's rigid body with a continuous force.
struct ImpactComp {
  glm::vec3 Force{0.0f};
};

// Request to set the object's local scale.
struct ChangeTransformScaleComp {
  glm::vec3 Scale{0.0f};
};

// The object follows another transform every frame.
struct CopyTransformComp {
  engine::scene::Ref<engine::scene::Transform> Transform;
  bool CopyPosition = false;
  bool CopyRotation = false;
  bool CopyOnlyYRotation = false;
};

// Timed straight move of the object.
struct LerpTransformComp {
  glm::vec3 StartPosition{0.0f};
  glm::vec3 EndPosition{0.0f};
  float LerpTime = 0.0f;
  float Progress = 0.0f;
};

// Marks a human, with its panic parameters.
struct HumanComp {
  float PanicProbability = 0.0f;
  float PanicTime = 0.0f;
};

// Look direction of a body moved by input, in degrees.
struct LookDirectionComp {
  float Angle = 0.0f;
};

// An id that agents can follow.
struct ReferenceIdComp {
  std::string Id;
};

// The entity bound to a panel action.
struct EntityBindComp {
  engine::ecs::EcsPackedEntity BindEntity;
};

// Disables spawners and interactions.
struct DisableComp {};

// The player body has its camera.
struct HasCameraComp {};

// The ragdoll has been baked.
struct RagDollReadyComp {};

}  // namespace tarnwell::core::ecs::common

namespace tarnwell::core::ecs::common::parent {

// Request to link this entity to the parent object's entity.
struct ConnectParentComp {
  engine::scene::Ref<mono_links::MonoEntity> parent;
};

// This entity's parent entity.
struct ParentComp {
  engine::ecs::EcsPackedEntity Parent;
};

// Marker added by its link; the parent check does not need it.
struct DieIfParentDeadComp {};

}  // namespace tarnwell::core::ecs::common::parent

namespace tarnwell::core::ecs::cleanup {

// Request to remove the object's mesh colliders.
struct RemoveMeshCollidersComp {};

}  // namespace tarnwell::core::ecs::cleanup

namespace tarnwell::core::ecs::lifetime {

// The entity is destroyed when its lifetime (seconds) runs out.
struct LifetimeComp {
  float lifetime = 0.0f;
};

}  // namespace tarnwell::core::ecs::lifetime
