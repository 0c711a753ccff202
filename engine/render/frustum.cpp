/*
 * Culls boxes and points against six planes taken from a view-projection matrix. The constructor
 * derives the planes, and both tests then only look at signed distances, counting a point on a
 * plane as inside. TransformBox makes world-space boxes of the kind Intersects takes.
 */
#include "engine/render/frustum.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine::render {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm stores columns).
  glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  // Clip space keeps x, y and z within -w to w, so each row added to or taken from the w row gives
  // one inward plane.
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : planes_) {
    float len = glm::length(glm::vec3(p));
    // Dividing turns w into a true distance and keeps the sign of each test.
    if (len > 0.0f) p /= len;
  }
}

bool Frustum::Intersects(const glm::vec3& boxMin, const glm::vec3& boxMax) const {
  for (const glm::vec4& p : planes_) {
    // The box corner farthest along the plane normal.
    glm::vec3 v{p.x >= 0.0f ? boxMax.x : boxMin.x, p.y >= 0.0f ? boxMax.y : boxMin.y,
                p.z >= 0.0f ? boxMax.z : boxMin.z};
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
  for (const glm::vec4& p : planes_) {
    if (p.x * point.x + p.y * point.y + p.z * point.z + p.w < 0.0f) return false;
  }
  return true;
}

void TransformBox(const glm::mat4& matrix, const glm::vec3& localMin, const glm::vec3& localMax,
                  glm::vec3& worldMin, glm::vec3& worldMax) {
  glm::vec3 center = (localMin + localMax) * 0.5f;
  glm::vec3 extents = (localMax - localMin) * 0.5f;
  glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
  glm::vec3 e{0.0f};
  // Absolute values keep extents positive: a quarter turn about z takes (2, 1, 1) to (1, 2, 1).
  for (int row = 0; row < 3; ++row) {
    e[row] = std::fabs(matrix[0][row]) * extents.x + std::fabs(matrix[1][row]) * extents.y +
             std::fabs(matrix[2][row]) * extents.z;
  }
  worldMin = c - e;
  worldMax = c + e;
}

}  // namespace engine::render
