#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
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

}  // namespace tarnwell::core::ecs::shoot
