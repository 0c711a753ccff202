#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
}

namespace engine::nav {

class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;

namespace detail {
struct NavImpl;
}

// The navigation of one scene world: its mesh, the queries on it and the crowd that moves its
// agents. Made on first use (by an agent, an obstacle, a surface or For()), it lives as long as
// the world. The crowd steps once per frame in the Update phase after every Update callback and
// hook (so after the systems runner has set destinations, speeds and next positions), and before
// LateUpdate and the animators: obstacles are taken from their transforms, the crowd moves, and
// agents with position updates move their objects; every agent turns its object toward its
// steering direction.
class NavSystem final : public scene::Object {
 public:
  static NavSystem& For(scene::World& world);
  static NavSystem* Find(const scene::World& world);
  // The navigation system the static NavMesh calls use: the newest live one.
  static NavSystem* Current();

  explicit NavSystem(scene::World& world);
  ~NavSystem() override;

  // The mesh queries and agents use; none clears it. Agents and obstacles are placed again on
  // the new mesh where they stand (agents lose their paths and ask for their destinations again).
  void SetNavMeshData(std::shared_ptr<NavMeshData> data);
  const std::shared_ptr<NavMeshData>& Data() const;

  bool SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance,
                      int areaMask) const;
  bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                     NavMeshPath& path) const;

  // One crowd step of dt seconds (what the frame runs).
  void Step(float dt);
  int AgentCount() const;
  int ObstacleCount() const;

  detail::NavImpl& Impl() const { return *impl_; }

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;

  void Add(NavMeshAgent* agent);
  void Remove(NavMeshAgent* agent);
  void Add(NavMeshObstacle* obstacle);
  void Remove(NavMeshObstacle* obstacle);

  scene::World& scene_;
  std::unique_ptr<detail::NavImpl> impl_;
  scene::PhaseRegistration stepHook_;
};

}  // namespace engine::nav
