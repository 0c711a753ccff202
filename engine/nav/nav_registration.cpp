/*
 * Ties each navigation component to its name in scene and prefab files; changing a name here stops
 * files that use the old one from finding their type.
 */
#include "engine/nav/nav_registration.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/serial/type_registry.h"

namespace engine::nav {

void RegisterNavTypes(serial::TypeRegistry& registry) {
  registry.Register<NavMeshAgent>("NavMeshAgent");
  registry.Register<NavMeshObstacle>("NavMeshObstacle");
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshModifier>("NavMeshModifier");
}

}  // namespace engine::nav
