#pragma once

#include <glm/gtc/quaternion.hpp>

// Quaternion arithmetic for blending rotations as plain four-vectors.
namespace tarnwell::utils::QuaternionUtils {

inline constexpr float Epsilon = 1e-10f;
inline const glm::quat Zero(0.0f, 0.0f, 0.0f, 0.0f);

glm::quat Scale(const glm::quat& q, float s);
// q over its length, or Zero when it is too short to divide by.
glm::quat NormalizeSafe(const glm::quat& q);
// a + b with b first flipped into a's hemisphere.
glm::quat Add(const glm::quat& a, const glm::quat& b);
glm::quat Blend(const glm::quat& a, const glm::quat& b, float weight);

}  // namespace tarnwell::utils::QuaternionUtils
