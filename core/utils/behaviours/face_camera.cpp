/*
 * Turns an object to match the camera's orientation and scales it by camera distance. Awake
 * records the authored scale before the first facing pass, since UpdateFacing overwrites the local
 * scale and needs the original to compute from. Each later frame finds the camera if necessary,
 * then applies facing and scale; without a camera the transform is left alone.
 */
#include "core/utils/behaviours/face_camera.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/services/service_locator.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "gameplay/camera/camera_rig.h"

namespace tarnwell::core {

void FaceCamera::DeclareFields(engine::serial::Fields<FaceCamera>& f) {
  f.Add("_distanceScaleThreshold", &FaceCamera::_distanceScaleThreshold)
      .Add("_distanceScaleFactor", &FaceCamera::_distanceScaleFactor);
}

void FaceCamera::Awake() {
  _transform = engine::scene::Ref<engine::scene::Transform>(&GetTransform());
  _baseLocalScale = _transform->LocalScale();
  _maxLocalScale = _baseLocalScale * 0.25f;
  FindCamera();
  UpdateFacing();
}

void FaceCamera::Update() {
  FindCamera();
  UpdateFacing();
}

void FaceCamera::FindCamera() {
  // A camera that went with its level is looked for again.
  if (_hasCamera && !_cameraTransform) _hasCamera = false;
  if (_hasCamera) return;
  camera::CameraRig* rig = nullptr;
  if (!ServiceLocator::TryGet(rig) || !rig->Camera) return;
  _cameraTransform = engine::scene::Ref<engine::scene::Transform>(&rig->Camera->GetTransform());
  _hasCamera = true;
}

void FaceCamera::UpdateFacing() {
  if (!_hasCamera || !_cameraTransform) return;
  const glm::vec3 position = _transform->Position();
  // Looking along the camera's forward, not at its position, keeps the object parallel to the view
  // even off centre.
  _transform->LookAt(position + _cameraTransform->Forward(), _cameraTransform->Up());
  const float d = glm::distance(position, _cameraTransform->Position());
  if (d < _distanceScaleThreshold) {
    // With the default fields, distance 2.25 gives t = 1.1 / 2.2 = 0.5 and 0.625 of the base
    // scale; from 1.15 inward t stays 1.
    const float t = glm::clamp((_distanceScaleThreshold - d) / _distanceScaleFactor, 0.0f, 1.0f);
    _transform->SetLocalScale(_baseLocalScale + (_maxLocalScale - _baseLocalScale) * t);
  } else {
    _transform->SetLocalScale(_baseLocalScale);
  }
}

}  // namespace tarnwell::core
