/*
 * Treats rotations as plain four-vectors, so that weighted ones can be summed with Blend and then
 * rescaled by NormalizeSafe.
 */
#include "core/utils/extensions/quaternion_utils.h"

#include <cmath>

namespace tarnwell::utils::QuaternionUtils {

glm::quat Scale(const glm::quat& q, float s) {
  return glm::quat(q.w * s, q.x * s, q.y * s, q.z * s);
}

glm::quat NormalizeSafe(const glm::quat& q) {
  const float len2 = glm::dot(q, q);
  if (len2 <= Epsilon) return Zero;
  return Scale(q, 1.0f / std::sqrt(len2));
}

glm::quat Add(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation; without the flip, two near-equal rotations could cancel out.
  const float sign = glm::dot(a, b) >= 0.0f ? 1.0f : -1.0f;
  return glm::quat(a.w + sign * b.w, a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z);
}

glm::quat Blend(const glm::quat& a, const glm::quat& b, float weight) {
  return Add(a, Scale(b, weight));
}

}  // namespace tarnwell::utils::QuaternionUtils
