#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "gameplay/world/culling_sphere.h"

namespace engine::physics {
class Rigidbody;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::culling {

// On a parked car: its body is kinematic (out of the simulation) while the main camera cannot
// see the sphere round it. A disabled culler never leaves a car frozen.
class CarCulling final : public engine::scene::Behaviour {
 public:
  float cullingRadius = 10.0f;
  engine::scene::Ref<engine::physics::Rigidbody> rigidbody;  // none: its object's own

  static void DeclareFields(engine::serial::Fields<CarCulling>& fields);

  void SetComponents(bool enable);
  bool IsVisible() const { return m_CullingGroup.IsVisible(); }
  // Kinematic now because the camera does not see it.
  bool Frozen() const;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnVisibilityChanged(bool visible);

  CullingSphere m_CullingGroup;
  engine::scene::Ref<engine::scene::Transform> cachedTransform;
};

}  // namespace tarnwell::culling
