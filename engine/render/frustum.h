#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

// The six planes of a view volume, taken from an OpenGL-style view-projection matrix. Each
// plane is (normal, d) with the normal pointing inside.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the box lies wholly outside one plane; boxes near corners may pass.
  bool Intersects(const glm::vec3& boxMin, const glm::vec3& boxMax) const;
  bool Contains(const glm::vec3& point) const;
  const std::array<glm::vec4, 6>& Planes() const { return planes_; }

 private:
  std::array<glm::vec4, 6> planes_;
};

// World-space bounding box of a local box under a transform matrix.
void TransformBox(const glm::mat4& matrix, const glm::vec3& localMin, const glm::vec3& localMax,
                  glm::vec3& worldMin, glm::vec3& worldMax);

}  // namespace engine::render
