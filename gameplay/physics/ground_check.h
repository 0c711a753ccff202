#pragma once

#include <cstdint>

#include "core/common/common_components.h"
#include "core/mono_links/mono_link.h"
#include "core/physics/physics_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/ragdoll_components.h"

namespace tarnwell::core::ecs::physics {

// Whether the body stands on the ground, decided every physics step.
struct GroundCheckComp {
  float RayLength = 0.0f;       // m, radius of the test sphere round the object's position
  std::int32_t GroundMask = 0;  // layers that count as ground
  bool IsGrounded = false;
  float LastFallSpeed = 0.0f;  // m/s, vertical velocity of the last ungrounded step
  float FallStopTimer = 0.0f;  // s until a stopped fall counts as grounded
};

class GroundCheckLink final : public mono_links::MonoLink<GroundCheckComp> {};

// A body is grounded when ground colliders (not triggers) touch its test sphere, or when, off the
// ground, its vertical speed has stayed level within FallStopSpeedThresh for FallStopCheckTime
// without rising: it rests on something that is not ground. Ragdolls keep their last answer.
class GroundCheckSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float FallStopCheckTime = 0.1f;
  static constexpr float FallStopSpeedThresh = 0.05f;

  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(bodies_, time_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<GroundCheckComp, common::GameObjectComp, RigidbodyComp>,
                         engine::ecs::Exc<rag_doll::ActiveRagDollComp>>
      bodies_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::physics
