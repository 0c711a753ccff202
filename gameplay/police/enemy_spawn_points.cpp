/*
 * Picks the stage a score has reached and finds spawn places around the camera's view of the
 * ground. The viewport corners are cast onto the plane y = 0 and pushed outwards by a margin; the
 * point search takes such a ring of corners and tries random places on its edges until the nav
 * mesh accepts one. No state is kept between calls, and the caller supplies the random generator.
 */
#include "gameplay/police/enemy_spawn_points.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/nav/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/scene/random.h"

namespace tarnwell::core::ecs::enemies {

namespace {

constexpr float kNormalizeEpsilon = 0.00001f;

// A vector too short to have a direction becomes zero, where a plain division could give NaN.
glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : glm::vec3(0.0f);
}

}  // namespace

int ChooseStage(const std::vector<configs::EnemiesSpawnData>& stages, float score) {
  if (stages.empty()) return -1;
  int chosen = 0;
  // Stops at the first stage still out of reach, so the list must be sorted by rising
  // RequiredScore. With 0, 100 and 300, a score of 150 gives index 1 and exactly 300 gives 2.
  while (
      chosen + 1 < static_cast<int>(stages.size()) &&
      !(score < static_cast<float>(stages[static_cast<std::size_t>(chosen) + 1].RequiredScore))) {
    ++chosen;
  }
  // Matters only when the walk never left stage 0, whose own requirement has not been tested yet.
  if (score < static_cast<float>(stages[static_cast<std::size_t>(chosen)].RequiredScore)) return -1;
  return chosen;
}

bool GetWorldPointOnPlane(const engine::render::Camera& camera, const glm::vec2& viewport,
                          float height, glm::vec3& point) {
  const engine::render::Ray ray =
      camera.ViewportPointToRay(glm::vec3(viewport, camera.NearClipPlane()));
  // The plane y = height with its normal up; a ray running along it or away from it misses.
  const float along = ray.direction.y;
  if (std::abs(along) < 1e-6f) return false;
  // From a height of 10 with a downward direction of -0.5, the plane y = 0 is met at distance 20.
  // A negative distance lies behind the origin and is refused, leaving point untouched.
  const float distance = (height - ray.origin.y) / along;
  if (!(distance >= 0.0f)) return false;
  point = ray.GetPoint(distance);
  return true;
}

std::array<glm::vec3, 4> GetWorldSpaceSpawnCorners(const engine::render::Camera* camera,
                                                   float margin) {
  // Listed in order around the view, so neighbours in the array share an edge.
  static constexpr std::array<glm::vec2, 4> kViewport = {glm::vec2(0, 0), glm::vec2(0, 1),
                                                         glm::vec2(1, 1), glm::vec2(1, 0)};
  std::array<glm::vec3, 4> corners{};
  glm::vec3 centre(0.0f);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    glm::vec3 hit(0.0f);
    if (camera && GetWorldPointOnPlane(*camera, kViewport[i], 0.0f, hit)) corners[i] = hit;
    // A corner whose ray misses stays at the world origin and still counts in the centre. Without
    // a camera all four stay there, whatever the margin.
    centre += corners[i];
  }
  centre /= static_cast<float>(corners.size());
  // Around a centre at the origin, corner (3, 0, 4) with margin 5 moves to (6, 0, 8).
  for (glm::vec3& corner : corners) corner += SafeNormalize(corner - centre) * margin;
  return corners;
}

bool TryFindSpawnPointAroundPosition(const glm::vec3& position, std::span<const glm::vec3> corners,
                                     const SpawnPointSearch& search, engine::scene::Random& random,
                                     glm::vec3& point) {
  // Set before any test, so a failed search hands back the given position.
  point = position;
  const int n = static_cast<int>(corners.size());
  if (n < 2) return false;
  for (int i = 0; i < search.MaxIterations; ++i) {
    const int a = random.Range(0, n - 1);
    const int b = a == 0 ? n - 1 : a + 1;
    const float t = random.Value();
    const glm::vec3& from = corners[static_cast<std::size_t>(a)];
    const glm::vec3& to = corners[static_cast<std::size_t>(b)];
    const glm::vec3 candidate(from.x + (to.x - from.x) * t, position.y,
                              from.z + (to.z - from.z) * t);
    // The edge point is only a guess: the accepted point is the nav mesh hit, which may lie off
    // the edge by up to the search distance.
    engine::nav::NavMeshHit hit;
    if (engine::nav::NavMesh::SamplePosition(candidate, &hit, search.NavmeshMaxSearchDistance,
                                             kSpawnAreaMask)) {
      point = hit.position;
      return true;
    }
  }
  return false;
}

}  // namespace tarnwell::core::ecs::enemies
