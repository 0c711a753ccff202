#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
class GameObject;
}  // namespace engine::scene
namespace engine::physics {
class SphereCollider;
}
namespace tarnwell::core::configs {
struct GunConfig;
}
namespace tarnwell::core::ecs::mono_links {
class MonoEntity;
}
namespace tarnwell::core::ecs::guns {
class Gun;
}

// The shooting records that targeting and the player's body share.
namespace tarnwell::core::ecs::shoot {

enum class Fraction : std::int32_t {
  Undefined = 0,
  Player = 1,
  Enemies = 2,
  GreenGang = 3,
  OrangeGang = 4,
  PurpleGang = 5,
  BlackGang = 6,
  Police = 10,
};

// Side of a holder or of a target.
struct FractionComp {
  Fraction fraction = Fraction::Undefined;
};

// A holder's candidates in order of arrival and its current target.
struct AttackTargetsComp {
  std::vector<int> Targets;
  int Entity = 0;
  bool HasTarget = false;  // Entity is valid in this frame
};

// An entity that can be a target; shooters aim at AttackPoint.
struct AttackableComp {
  engine::scene::Ref<engine::scene::Transform> AttackPoint;
};

// An automatic holder.
struct AutoShootComp {};

// A manual holder.
struct ManualShootComp {};

// An armed figure: its detection sphere, where its gun hangs, its sides and its loaded gun.
struct GunHolderComp {
  engine::scene::Ref<engine::physics::SphereCollider> sphereCollider;
  engine::scene::Ref<engine::scene::Transform> gunParent;
  std::vector<Fraction> alwaysAttack;
  float detectRadius = 0.0f;  // m
  bool useDetectRadius = false;
  bool ignoreScreenLimit = false;
  std::shared_ptr<const configs::GunConfig> gunConfig;
  engine::scene::Ref<engine::scene::Transform> bulletSpawnPoint;
  engine::scene::Ref<guns::Gun> gun;
  engine::scene::Ref<engine::scene::GameObject> gunObject;
  engine::scene::Ref<mono_links::MonoEntity> gunMonoEntity;
  std::int32_t inClip = 0;
  std::int32_t inAmmo = 0;
  // Made once by gun loading; absent until then.
  std::optional<std::set<Fraction>> autoAttackFractions;
  std::optional<std::set<Fraction>> alwaysAttackSet;
};

// Higher wins target selection; none counts as 0.
struct AttackPriorityComp {
  std::int32_t priority = 0;
};

// On a bullet: the template spawned where it hits something without health.
struct BulletSpawnComp {
  engine::scene::Ref<engine::scene::GameObject> prefab;
};

// The weapon is up and the holder may fire this frame.
struct CanAttackComp {};

// The player ordered an attack on this target.
struct ForceAttackComp {};

// While any entity has it, no holder has a current target and nobody attacks.
struct DisableAttackSystemComp {};

// Pause before the next shot, s.
struct GunDelayComp {
  float Time = 0.0f;
};

// Reload in progress, s.
struct GunReloadComp {
  float Time = 0.0f;
};

// A manual holder's aim for this frame.
struct ManualAttackTargetComp {
  glm::vec3 WorldPosition{0.0f};
  std::int32_t Entity = 0;
  bool IsHuman = false;
  bool IsOnlyAiming = false;
};

// A manual attack request of this frame.
struct ManualAttackComp {};

// An attack happened this frame.
struct AttackComp {};

// The holder cannot attack for Time seconds.
struct DisableAttackComp {
  float Time = 0.0f;
};

}  // namespace tarnwell::core::ecs::shoot
