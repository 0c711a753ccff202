#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace engine::nav {

// Registers the scene component types of this area for scene and prefab files:
//   "NavMeshAgent"     speed, angularSpeed (degrees/s), acceleration, stoppingDistance, radius,
//                      height, areaMask (bit n for area n; -1 every area)
//   "NavMeshObstacle"  shape (0 capsule, 1 box), center, size (box), radius, height (capsule)
//   "NavMeshSurface"   asset (resource path of the baked mesh), defaultArea, settings
//                      {agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight,
//                      tileSize, minRegionArea}, buildOnLoad (bake once the level's meshes are
//                      made)
//   "NavMeshModifier"  area, ignore (left out of the bake)
void RegisterNavTypes(serial::TypeRegistry& registry);

}  // namespace engine::nav
