#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine::scene {
class Transform;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core {

// A billboard: its forward axis stays parallel to the game camera's view direction, and it
// shrinks (down to a quarter) as the camera comes closer than the threshold. It looks for the
// level's camera rig every frame until one is registered.
class FaceCamera final : public engine::scene::Behaviour {
 public:
  float _distanceScaleThreshold = 3.35f;
  float _distanceScaleFactor = 2.2f;

  static void DeclareFields(engine::serial::Fields<FaceCamera>& fields);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FindCamera();
  void UpdateFacing();

  engine::scene::Ref<engine::scene::Transform> _transform;
  bool _hasCamera = false;
  engine::scene::Ref<engine::scene::Transform> _cameraTransform;
  glm::vec3 _baseLocalScale{1.0f};
  glm::vec3 _maxLocalScale{0.25f};
};

}  // namespace tarnwell::core
