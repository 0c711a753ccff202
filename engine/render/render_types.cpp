/*
 * Converts JSON values into render value types and says which JSON keys fill cameras and lights.
 * nlohmann::json finds the from_json overloads through argument-dependent lookup, so they must
 * stay in the namespace of the types they fill. RegisterRenderTypes ties each component class to
 * the name the registry knows it by.
 */
#include "engine/render/render_types.h"

#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/color_json.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/renderer.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"

namespace engine::render {

// The vector's x, y, z and w go to Rect in that order.
void from_json(const nlohmann::json& j, Rect& r) {
  glm::vec4 v = serial::detail::ReadVector<4>(j);
  r = Rect{v.x, v.y, v.z, v.w};
}

namespace {
template <class E>
void ReadEnum(const nlohmann::json& j, E& out, int first, int last) {
  if (!j.is_number_integer()) throw std::runtime_error("expected an integer, got " + j.dump());
  int v = j.get<int>();
  if (v < first || v > last) {
    throw std::runtime_error("expected a value from " + std::to_string(first) + " to " +
                             std::to_string(last) + ", got " + std::to_string(v));
  }
  out = static_cast<E>(v);
}
}  // namespace

// The range starts at 1, so a stored 0 throws.
void from_json(const nlohmann::json& j, CameraClearFlags& f) {
  ReadEnum(j, f, 1, 4);
}
void from_json(const nlohmann::json& j, LightType& t) {
  ReadEnum(j, t, 0, 2);
}
void from_json(const nlohmann::json& j, LightShadows& s) {
  ReadEnum(j, s, 0, 2);
}

// The keys are the stored names and are independent of the members: background_ can be renamed
// freely, "backgroundColor" cannot without losing existing data.
void Camera::DeclareFields(serial::Fields<Camera>& f) {
  f.Add("fieldOfView", &Camera::fieldOfView_)
      .Add("nearClipPlane", &Camera::nearClipPlane_)
      .Add("farClipPlane", &Camera::farClipPlane_)
      .Add("rect", &Camera::rect_)
      .Add("depth", &Camera::depth_)
      .Add("clearFlags", &Camera::clearFlags_)
      .Add("backgroundColor", &Camera::background_)
      .Add("cullingMask", &Camera::cullingMask_);
}

void Light::DeclareFields(serial::Fields<Light>& f) {
  f.Add("type", &Light::type_)
      .Add("color", &Light::color_)
      .Add("intensity", &Light::intensity_)
      .Add("shadows", &Light::shadows_);
}

void RegisterRenderTypes(serial::TypeRegistry& registry) {
  registry.Register<MeshFilter>("MeshFilter");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<Camera>("Camera");
  registry.Register<Light>("Light");
}

}  // namespace engine::render
