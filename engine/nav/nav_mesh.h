#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine::nav {

// The nearest point of the mesh found by a sample.
struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
  int mask = 0;  // the area bit of the polygon it lies on
  bool hit = false;
};

enum class NavMeshPathStatus : int {
  PathComplete = 0,  // reaches the target
  PathPartial = 1,   // ends at the reachable point nearest the target
  PathInvalid = 2,   // no path (start or target off the mesh)
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<glm::vec3> corners;  // start, turning points, end; empty when invalid

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

// The static face of the current navigation system (see NavSystem::Current). Without one, or
// without a mesh, nothing is found. An area mask has bit n for area n; kAllAreas is every area.
class NavMesh {
 public:
  // The nearest point of the mesh within maxDistance of `source` on the masked areas; an
  // infinite maxDistance has no limit.
  static bool SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance,
                             int areaMask);
  // The path over the masked areas from the mesh point nearest `source` to the one nearest
  // `target`; true when a path (complete or partial) was found.
  static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                            NavMeshPath& path);
};

}  // namespace engine::nav
