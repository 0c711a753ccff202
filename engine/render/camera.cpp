/*
 * Builds a CameraProjection from the camera's lens settings, the pose of its transform and the
 * size of the screen, and answers the view, pixel-size and coordinate queries from it.
 * Projection() does this afresh on each call and caches nothing, so a moved transform or a resized
 * screen shows in the next query. Main() stands apart: it searches a world for a camera.
 */
#include "engine/render/camera.h"

#include "engine/render/frustum.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::render {

CameraProjection Camera::Projection() const {
  CameraProjection p;
  p.fieldOfView = fieldOfView_;
  p.nearClipPlane = nearClipPlane_;
  p.farClipPlane = farClipPlane_;
  p.rect = rect_;
  const scene::Transform& t = GetTransform();
  p.SetPose(t.Position(), t.Rotation());
  p.SetScreenSize(Screen::Width(), Screen::Height());
  return p;
}

// The planes come from the combined view-projection matrix, so they are in world space and follow
// the transform.
std::array<glm::vec4, 6> Camera::CullingPlanes() const {
  return Frustum(Projection().ViewProjectionMatrix()).Planes();
}

// The result is a snapshot: later setter calls on the camera do not reach a view already taken.
CameraView Camera::View() const {
  CameraView view;
  view.projection = Projection();
  view.clearFlags = clearFlags_;
  view.background = background_;
  view.cullingMask = cullingMask_;
  return view;
}

int Camera::PixelWidth() const {
  return Projection().GetPixelRect().width;
}
int Camera::PixelHeight() const {
  return Projection().GetPixelRect().height;
}
float Camera::Aspect() const {
  return Projection().Aspect();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return Projection().WorldToScreenPoint(world);
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return Projection().ScreenToWorldPoint(screen);
}
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  return Projection().WorldToViewportPoint(world);
}
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  return Projection().ViewportToWorldPoint(viewport);
}
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return Projection().ScreenToViewportPoint(screen);
}
glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return Projection().ViewportToScreenPoint(viewport);
}
Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  return Projection().ViewportPointToRay(viewport);
}
Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return Projection().ScreenPointToRay(screen);
}

scene::Ref<Camera> Camera::Main(const scene::World& world) {
  for (const auto& cam : world.FindObjectsOfType<Camera>()) {
    if (cam->Enabled() && cam->GetGameObject().CompareTag("MainCamera")) return cam;
  }
  // An empty reference means that no camera qualified, so callers have to check before using it.
  return {};
}

}  // namespace engine::render
