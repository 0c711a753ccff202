#pragma once

// Internals of the navigation area, shared by its .cpp files. Detour stays behind this header.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/nav_mesh_data.h"

namespace engine::nav {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace engine::nav

namespace engine::nav::detail {

struct CrowdDeleter {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

inline glm::vec3 ToGlm(const float* v) {
  return glm::vec3(v[0], v[1], v[2]);
}

// Half sizes of the box searched for the mesh under a point an agent stands on or heads for.
inline constexpr float kPlaceHalfExtents[3] = {2.0f, 3.0f, 2.0f};

dtQueryFilter FilterOf(int areaMask);

struct NavImpl {
  std::shared_ptr<NavMeshData> data;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;  // for the world's own queries
  glm::vec3 meshMin{0.0f}, meshMax{0.0f};
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  int capacity = 0;
  int used = 0;
  std::vector<int> filterMasks;       // by crowd filter slot
  std::vector<NavMeshAgent*> agents;  // enabled ones, by instance id
  std::vector<NavMeshObstacle*> obstacles;
  float maxObstacleRadius = 0.0f;
  bool warnedFilters = false;

  void SetData(std::shared_ptr<NavMeshData> mesh);
  // A new crowd of at least `minCapacity` with every agent and obstacle placed again.
  void Rebuild(int minCapacity);
  void Place(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  void Place(NavMeshObstacle& obstacle);
  void Unplace(NavMeshObstacle& obstacle);
  int AddMember(const glm::vec3& position, const dtCrowdAgentParams& params);
  void RemoveMember(int index);
  dtCrowdAgent* Member(int index) const;
  int FilterSlot(int areaMask);

  dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, float maxSpeed);
  bool RequestMove(NavMeshAgent& agent, const glm::vec3& target);
  // The nearest polygon within the half extents, on the crowd's mesh; false when none.
  bool Nearest(const glm::vec3& point, const float* halfExtents, int areaMask, dtPolyRef* ref,
               glm::vec3* nearest) const;
  void MoveMember(dtCrowdAgent& member, const glm::vec3& position, int filterSlot);

  void PreStep();
  void PostStep(float dt);
};

}  // namespace engine::nav::detail
