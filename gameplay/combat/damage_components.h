#pragma once

#include <set>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "gameplay/combat/damage_reason_type.h"

namespace tarnwell::core::ecs::damage {

// On a bullet or a melee weapon.
struct DamageComp {
  bool removeOnDamage = false;  // the object goes when it hits
  float damage = 0.0f;          // health taken per hit
  engine::ecs::EcsPackedEntity dealerEntity;
};

// On the victim: health to subtract, at most one per entity.
struct DealDamageSelfRequest {
  float Value = 0.0f;
  engine::ecs::EcsPackedEntity Dealer;
};

// The last hit an entity took, kept after the hit.
struct LastDamageComp {
  float Damage = 0.0f;
  glm::vec3 Direction{0.0f};  // unit vector from the dealer to the victim, or zero
  EDamageReasonType Reason = EDamageReasonType::Unknown;
  engine::ecs::EcsPackedEntity DealerEntity;
};

// A provoked gun holder: the sides that provoked it and the time until it calms down.
struct ResetAgroComp {
  std::set<int> Fractions;
  float Time = 0.0f;
};

// The gun holder never turns on its attacker.
struct DisableAgroMode {};

}  // namespace tarnwell::core::ecs::damage
