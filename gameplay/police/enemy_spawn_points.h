#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/config/enemies_config.h"

namespace engine::render {
class Camera;
}
namespace engine::scene {
class Random;
}

// Where the enemy waves place their enemies: on the spawn area of the navigation mesh just
// outside the camera's view.
namespace tarnwell::core::ecs::enemies {

// The navigation areas enemies are placed on: the streets and crossings (area 3).
inline constexpr int kSpawnAreaMask = 1 << 3;

// The stage of `stages` (ascending RequiredScore) in force at `score`: the last one whose
// RequiredScore the score reaches, or -1 when it is below the first one's (or there is none).
int ChooseStage(const std::vector<configs::EnemiesSpawnData>& stages, float score);

// Where the camera ray through the viewport point (at the near clip plane) meets the horizontal
// plane at `height`; false when it does not meet it.
bool GetWorldPointOnPlane(const engine::render::Camera& camera, const glm::vec2& viewport,
                          float height, glm::vec3& point);

// The ground points under the viewport's corners (0,0), (0,1), (1,1), (1,0), each the origin
// where its ray misses the ground (or without a camera), pushed `margin` away from their centre.
std::array<glm::vec3, 4> GetWorldSpaceSpawnCorners(const engine::render::Camera* camera,
                                                   float margin);

// How the spawn point search samples the navigation mesh.
struct SpawnPointSearch {
  int MaxIterations = 0;
  float NavmeshMaxSearchDistance = 0.0f;  // m
};

// Samples points on the edges of the corners' outline (never the edge from corner 0 to corner
// 1) at the height of `position`, up to MaxIterations times, and answers the first one that
// lies near the spawn area of the navigation mesh. `point` starts as `position`.
bool TryFindSpawnPointAroundPosition(const glm::vec3& position, std::span<const glm::vec3> corners,
                                     const SpawnPointSearch& search, engine::scene::Random& random,
                                     glm::vec3& point);

}  // namespace tarnwell::core::ecs::enemies
