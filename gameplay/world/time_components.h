#pragma once

namespace tarnwell::core::ecs::time_control {

// A request, on an entity of its own, to ease the time scale to `TimeScale` at `ChangeSpeed`
// time-scale units per second of real time.
struct ChangeTimeSpeedComp {
  float TimeScale = 0;
  float ChangeSpeed = 0;
};

// The easing in progress, on an entity of its own.
struct TimeControlComp {
  float TargetTimeScale = 0;
  float ChangeSpeed = 0;
};

}  // namespace tarnwell::core::ecs::time_control
