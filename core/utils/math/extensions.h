#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/mesh_data.h"

namespace engine::scene {
class Transform;
}

// Vector and colour members of the game's shared extension functions.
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

float GetVolume(const engine::render::Bounds& bounds);
// A world box in the transform's local space: the centre as a point, the extents as the summed
// magnitudes of the three converted extent vectors.
engine::render::Bounds InverseTransformBounds(const engine::scene::Transform& transform,
                                              const engine::render::Bounds& worldBounds);

engine::render::Color SetAlpha(const engine::render::Color& color, float alpha);
engine::render::Color MultiplyAlpha(const engine::render::Color& color, float alphaMultiplier);
engine::render::Color MultiplyRGB(const engine::render::Color& color, float multiplier);

}  // namespace Extensions
