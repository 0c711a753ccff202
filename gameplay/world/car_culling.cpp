#include "gameplay/world/car_culling.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"

namespace tarnwell::culling {

void CarCulling::DeclareFields(engine::serial::Fields<CarCulling>& fields) {
  fields.Add("cullingRadius", &CarCulling::cullingRadius).Add("rigidbody", &CarCulling::rigidbody);
}

void CarCulling::SetComponents(bool enable) {
  if (rigidbody) rigidbody->SetKinematic(!enable);
}

bool CarCulling::Frozen() const {
  return m_CullingGroup.Enabled() && !m_CullingGroup.IsVisible() && rigidbody &&
         rigidbody->IsKinematic();
}

void CarCulling::OnEnable() {
  cachedTransform = &GetTransform();
  // A culler added to a copy of a car template cannot name the template's body: it takes the
  // body of its own object.
  if (!rigidbody) rigidbody = GetComponent<engine::physics::Rigidbody>();
  if (!m_CullingGroup.Created()) {
    m_CullingGroup.Create(GetWorld(), engine::render::Camera::Main(GetWorld()),
                          cachedTransform->Position(), cullingRadius,
                          [this](bool visible) { OnVisibilityChanged(visible); });
  }
  m_CullingGroup.SetEnabled(true);
}

void CarCulling::Update() {
  // Cars of the level wake before the level makes its camera: they take it once it exists.
  if (!m_CullingGroup.HasCamera()) {
    m_CullingGroup.SetCamera(engine::render::Camera::Main(GetWorld()));
  }
  m_CullingGroup.Sphere().position = cachedTransform->Position();
}

void CarCulling::OnVisibilityChanged(bool visible) {
  if (rigidbody) rigidbody->SetKinematic(!visible);
}

void CarCulling::OnDisable() {
  m_CullingGroup.SetEnabled(false);
  if (rigidbody) rigidbody->SetKinematic(false);
}

void CarCulling::OnDestroy() {
  m_CullingGroup.Dispose();
}

}  // namespace tarnwell::culling
