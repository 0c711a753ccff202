#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Vector and colour members of the game's shared extension functions. Colours are RGBA.
namespace Extensions {

float SimpleAbs(float f);
float SQR(float f);
// Wraps in 32 bits, as the game's integer arithmetic does.
std::int32_t SQR(std::int32_t i);

// (x, z): the vector's footprint on the ground plane.
glm::vec2 XZ(const glm::vec3& v);
glm::vec2 ZY(const glm::vec3& v);
glm::vec3 XZeroZ(const glm::vec3& v);
// (x, 0, y): a planar vector laid on the ground plane.
glm::vec3 XZeroZ(const glm::vec2& v);
glm::vec3 MultiplyVector3(const glm::vec3& v, const glm::vec3& multiplyBy);

glm::vec4 SetAlpha(const glm::vec4& color, float alpha);
glm::vec4 MultiplyAlpha(const glm::vec4& color, float alphaMultiplier);
glm::vec4 MultiplyRGB(const glm::vec4& color, float multiplier);

}  // namespace Extensions
