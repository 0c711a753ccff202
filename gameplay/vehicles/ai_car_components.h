#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "core/utils/controllers/pid.h"
#include "engine/nav/nav_mesh.h"

namespace tarnwell::core::ecs::car::ai {

enum class AiCarState : std::uint8_t {
  None = 0,
  PathUpdate = 1,
  PathFollow = 2,
  MoveToPoint = 3,
  Stuck = 4,
};

// The chase driver of a car.
struct AiCarComp {
  PID AccelerationController;    // throttle from the longitudinal error
  PID SteeringController;        // steering from the lateral error
  glm::vec3 SeekerOffset{0.0f};  // the car's reference point in its own space
  float AngleNormalizer = 0.0f;
  float DistanceNormalizer = 0.0f;
  float StuckDistanceThresh = 0.0f;
  float MaxTurnDistance = 0.0f;  // 0: no run-out after corners
  float UpdateDelay = 0.0f;      // seconds during which the driver does nothing
  bool IsInitialized = false;
  bool Disable = false;  // request: give the car back to traffic
  AiCarState State = AiCarState::None;
  float StuckCheckTimer = 0.0f;
  std::uint8_t StuckStrategy = 0;  // used modulo 4
  glm::vec3 LastCheckPos{0.0f};
  std::optional<engine::nav::NavMeshPath> Path;  // made on first use
  glm::vec3 TargetMovePointPosition{0.0f};
  int CurrentPathCorner = 0;
  bool NeedCheckPathIntermediatePoint = false;
  float ForceMovePointTimer = 0.0f;
  float PathUpdateTimer = 0.0f;
  bool HasForcedTargetPosition = false;
  glm::vec3 ForcedTargetPosition{0.0f};
};

}  // namespace tarnwell::core::ecs::car::ai
