#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/object.h"

// Walking people, their following and the panic commands around them.
namespace tarnwell::core::ecs::movement {

// The agent of a walking person.
struct AgentComp {
  float speed = 0.0f;                // m/s, current walking speed
  float originalSpeed = 0.0f;        // m/s, restored when panic ends
  float pointDistanceThresh = 0.0f;  // m, a patrol point counts as reached within it
  bool rootMotion = false;           // the animation moves the body; the agent only turns it
  bool hasTarget = false;
  bool isStopped = false;  // standing within stopDistance of the target
  glm::vec3 targetPoint{0.0f};
  float stopDistance = 0.0f;  // m
};

// Freezes the agent's movement; with Delete set it is released after Delay seconds.
struct BlockMovementComp {
  bool Delete = false;
  float Delay = 0.0f;
};

// The entity follows a leader.
struct AgentFollowComp {
  engine::ecs::EcsPackedEntity FollowEntity;
  bool LockInCar = false;
  float LastFollowDistanceSqr = 0.0f;  // m², the largest float while the leader is gone
  float FollowSpeed = 0.0f;            // m/s
  float StopDistance = 0.0f;           // m
  float FollowDistance = 0.0f;         // m, beyond it the follower gives up walking
  std::string RequreCarReferenceId;    // boards only a car with this reference id, when set
  float StuckTimer = 0.0f;             // s
};

// Following ends when Time runs out.
struct FollowTimerComp {
  float Time = 0.0f;
};

// One-frame request: stop following now.
struct AgentStopFollowComp {};

// A follower whose leader's body is being replaced waits for the new one.
struct AgentPlayerFollowReassignComp {};

// Follows the player at Offset, in the player's local space.
struct PlayerFollowComp {
  glm::vec3 Offset{0.0f};
  float PositionUpdateCooldown = 0.0f;  // s until the next target update
};

// A sphere in which pedestrians may start to panic, on an entity of its own.
struct PanicCommandComp {
  glm::vec3 Position{0.0f};
  float Radius = 0.0f;  // m
};

}  // namespace tarnwell::core::ecs::movement

namespace tarnwell::core::ecs::mono_links {
class MonoEntity;
}

namespace tarnwell::core::ecs::movement {

// The follower's leader, named by its entity component in the scene.
struct AgentFollowTargetMonoEntityComp {
  engine::scene::Ref<mono_links::MonoEntity> MonoEntity;
};

}  // namespace tarnwell::core::ecs::movement
