/*
 * Converts points between world, viewport and screen space and builds the matching camera
 * matrices. World points go through camera and clip space to the viewport, then through the pixel
 * rectangle to the screen; the inverse path undoes this with the field of view and depth. Both
 * directions take the aspect ratio from the rounded pixel rectangle, so they agree with each
 * other.
 */
#include "engine/render/projection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

void CameraProjection::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  position_ = position;
  // WorldToCameraMatrix uses the conjugate as the inverse rotation, which holds for unit
  // quaternions only.
  rotation_ = glm::normalize(rotation);
}

void CameraProjection::SetScreenSize(int width, int height) {
  // A minimised window may report 0; at least one pixel keeps later divisions defined.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

RectInt CameraProjection::GetPixelRect() const {
  // The rectangle is clipped to the screen as a camera's viewport is.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f);
  float y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  RectInt r;
  // Edges are rounded rather than widths, so neighbouring rectangles meet without a gap. On a
  // screen 101 pixels wide, the left half ends at lround(50.5) = 51 and the right half starts at
  // 51 with width 50.
  r.x = static_cast<int>(std::lround(x0 * static_cast<float>(screenWidth_)));
  r.y = static_cast<int>(std::lround(y0 * static_cast<float>(screenHeight_)));
  // At least 1, because Aspect and ScreenToViewportPoint divide by the size.
  r.width = std::max(1, static_cast<int>(std::lround(x1 * static_cast<float>(screenWidth_))) - r.x);
  r.height =
      std::max(1, static_cast<int>(std::lround(y1 * static_cast<float>(screenHeight_))) - r.y);
  return r;
}

float CameraProjection::Aspect() const {
  RectInt r = GetPixelRect();
  return static_cast<float>(r.width) / static_cast<float>(r.height);
}

glm::mat4 CameraProjection::CameraToWorldMatrix() const {
  return glm::translate(glm::mat4(1.0f), position_) * glm::mat4_cast(rotation_);
}

glm::mat4 CameraProjection::WorldToCameraMatrix() const {
  // Inverse of CameraToWorldMatrix without a general matrix inversion: first the translation is
  // undone, then the rotation.
  return glm::mat4_cast(glm::conjugate(rotation_)) * glm::translate(glm::mat4(1.0f), -position_);
}

glm::mat4 CameraProjection::ProjectionMatrix() const {
  // The projection divides by far - near, so near is kept positive and far beyond it whatever the
  // public fields hold.
  float near = std::max(nearClipPlane, 1e-5f);
  float far = std::max(farClipPlane, near + 1e-4f);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), near, far);
}

glm::vec3 CameraProjection::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 cam = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = ProjectionMatrix() * cam;
  float w = clip.w;
  // w equals the camera-space depth and is 0 for a point level with the camera; the tiny value
  // avoids dividing by zero.
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cam.z};
}

glm::vec3 CameraProjection::ViewportToWorldPoint(const glm::vec3& viewport) const {
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  float depth = viewport.z;
  // At a given depth half the view height is depth * tanHalf. With a 90 degree field of view,
  // aspect 1 and viewport (1, 0.5, 10), the camera-space point is (10, 0, 10).
  glm::vec3 cam{(viewport.x * 2.0f - 1.0f) * depth * tanHalf * Aspect(),
                (viewport.y * 2.0f - 1.0f) * depth * tanHalf, depth};
  return glm::vec3(CameraToWorldMatrix() * glm::vec4(cam, 1.0f));
}

glm::vec3 CameraProjection::ScreenToViewportPoint(const glm::vec3& screen) const {
  RectInt r = GetPixelRect();
  return {(screen.x - static_cast<float>(r.x)) / static_cast<float>(r.width),
          (screen.y - static_cast<float>(r.y)) / static_cast<float>(r.height), screen.z};
}

glm::vec3 CameraProjection::ViewportToScreenPoint(const glm::vec3& viewport) const {
  RectInt r = GetPixelRect();
  return {static_cast<float>(r.x) + viewport.x * static_cast<float>(r.width),
          static_cast<float>(r.y) + viewport.y * static_cast<float>(r.height), viewport.z};
}

glm::vec3 CameraProjection::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 CameraProjection::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraProjection::ViewportPointToRay(const glm::vec3& viewport) const {
  glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  glm::vec3 dir = onNear - position_;
  float len = glm::length(dir);
  // With nearClipPlane 0 the point coincides with the camera and has no direction, so the ray
  // looks straight ahead.
  return {onNear, len > 0.0f ? dir / len : Forward()};
}

Ray CameraProjection::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine::render
