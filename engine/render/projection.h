#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

// A ray: origin plus a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Normalised viewport rectangle: (0, 0) is the bottom-left corner of the screen, (1, 1) the
// top-right one.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// Pixel rectangle of a camera on the screen, origin bottom-left.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
};

// Perspective projection of a camera in the left-handed world frame (+x right, +y up,
// +z forward). Camera space has the same axes as the camera's transform: +z looks ahead.
// Screen points are in pixels from the bottom-left corner of the screen with z the distance in
// front of the camera; viewport points are 0..1 across the camera's own rectangle.
class CameraProjection {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect;

  void SetPose(const glm::vec3& position, const glm::quat& rotation);
  const glm::vec3& Position() const { return position_; }
  const glm::quat& Rotation() const { return rotation_; }
  glm::vec3 Forward() const { return rotation_ * glm::vec3(0.0f, 0.0f, 1.0f); }

  // The size of the screen the camera renders to, in pixels.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  RectInt GetPixelRect() const;
  float Aspect() const;

  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 CameraToWorldMatrix() const;
  // Maps camera space to OpenGL clip space (depth -1..1).
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // Rays start on the near plane; the z of the point is ignored.
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

 private:
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  int screenWidth_ = 1;
  int screenHeight_ = 1;
};

}  // namespace engine::render
