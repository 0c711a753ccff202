#pragma once

#include "engine/fx/culling_group.h"
#include "engine/render/color.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/projection.h"
#include "engine/scene/component.h"

namespace engine::scene {
class World;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::render {

// A camera on a game object: it renders what its transform looks at (+z forward) with a
// perspective lens into its rectangle of the screen. Cameras render by ascending depth.
class Camera final : public scene::Behaviour, public fx::CullingCamera {
 public:
  // The planes of Projection()'s view volume, for culling groups.
  std::array<glm::vec4, 6> CullingPlanes() const override;
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float d) { nearClipPlane_ = d; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float d) { farClipPlane_ = d; }
  const Rect& GetRect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // The projection at the transform's current pose and the screen's current size.
  CameraProjection Projection() const;
  CameraView View() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  // The first enabled camera on an active object tagged "MainCamera", or none.
  static scene::Ref<Camera> Main(const scene::World& world);

  // Scene fields: "fieldOfView", "nearClipPlane", "farClipPlane", "rect" ([x, y, w, h]),
  // "depth", "clearFlags" (1 skybox, 2 solid colour, 3 depth, 4 nothing), "backgroundColor"
  // ([r, g, b, a]), "cullingMask".
  static void DeclareFields(serial::Fields<Camera>& fields);

 private:
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Rect rect_;
  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_{0.19f, 0.30f, 0.47f, 0.0f};
  int cullingMask_ = -1;
};

}  // namespace engine::render
