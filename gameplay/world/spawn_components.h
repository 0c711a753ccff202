#pragma once

namespace tarnwell::core::ecs::spawn {

// A human that is never despawned by distance nor cleared from an area.
struct KeepLoadedComp {};

// Request on a car: spawn its passengers beside it.
struct SpawnPassengersComp {
  bool AddPanic = false;
  bool AddRagDoll = false;           // thrown out as ragdolls
  float DisableShootingTime = 0.0f;  // s the passengers may not shoot
};

}  // namespace tarnwell::core::ecs::spawn
