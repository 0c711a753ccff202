/*
 * Small stateless helpers for squares, vector swizzles, bounds and colours; they return new values
 * and leave their arguments unchanged.
 */
#include "core/utils/math/extensions.h"

#include <glm/common.hpp>

#include "engine/scene/transform.h"

namespace Extensions {

float SimpleAbs(float f) {
  return f > 0 ? f : -f;
}

float SQR(float f) {
  return f * f;
}

std::int32_t SQR(std::int32_t i) {
  // Signed overflow is undefined behaviour, so the product is formed unsigned and wraps modulo
  // 2^32: 65536 squared gives 0.
  const auto u = static_cast<std::uint32_t>(i);
  return static_cast<std::int32_t>(u * u);
}

glm::vec2 XZ(const glm::vec3& v) {
  return {v.x, v.z};
}
// The z component comes first: (1, 2, 3) gives (3, 2).
glm::vec2 ZY(const glm::vec3& v) {
  return {v.z, v.y};
}
glm::vec3 XZeroZ(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}
glm::vec3 XZeroZ(const glm::vec2& v) {
  return {v.x, 0.0f, v.y};
}
glm::vec3 MultiplyVector3(const glm::vec3& v, const glm::vec3& multiplyBy) {
  return v * multiplyBy;
}

float GetVolume(const engine::render::Bounds& bounds) {
  const glm::vec3 size = bounds.Size();
  return size.x * size.y * size.z;
}

engine::render::Bounds InverseTransformBounds(const engine::scene::Transform& transform,
                                              const engine::render::Bounds& worldBounds) {
  // Each half-axis is converted alone and made positive before summing, so opposite signs can't
  // cancel and the result still encloses a rotated box. At unit scale and 45 degrees about y,
  // extents (1, 1, 1) become about (1.41, 1, 1.41).
  const glm::vec3 e = worldBounds.Extents;
  const glm::vec3 x = glm::abs(transform.InverseTransformVector({e.x, 0, 0}));
  const glm::vec3 y = glm::abs(transform.InverseTransformVector({0, e.y, 0}));
  const glm::vec3 z = glm::abs(transform.InverseTransformVector({0, 0, e.z}));
  return {transform.InverseTransformPoint(worldBounds.Center), x + y + z};
}

engine::render::Color SetAlpha(const engine::render::Color& color, float alpha) {
  return {color.r, color.g, color.b, alpha};
}
engine::render::Color MultiplyAlpha(const engine::render::Color& color, float alphaMultiplier) {
  return {color.r, color.g, color.b, color.a * alphaMultiplier};
}
engine::render::Color MultiplyRGB(const engine::render::Color& color, float multiplier) {
  return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a};
}

}  // namespace Extensions
