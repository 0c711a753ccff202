#include "core/utils/math/extensions.h"

namespace Extensions {

float SimpleAbs(float f) {
  return f > 0 ? f : -f;
}

float SQR(float f) {
  return f * f;
}

std::int32_t SQR(std::int32_t i) {
  const auto u = static_cast<std::uint32_t>(i);
  return static_cast<std::int32_t>(u * u);
}

glm::vec2 XZ(const glm::vec3& v) {
  return {v.x, v.z};
}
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
