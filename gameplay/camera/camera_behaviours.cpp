/*
 * Drives settings of real cameras from other cameras. CameraBrainCullingMask finds the brain and
 * camera on its own object when enabled, then writes a mask at once and again at each activation.
 * SyncCamerasFov works alone, in LateUpdate.
 */
#include "gameplay/camera/camera_behaviours.h"

#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"

namespace tarnwell::camera {

void VirtualCameraCullingMask::DeclareFields(
    engine::serial::Fields<VirtualCameraCullingMask>& fields) {
  fields.Add("CullingMask", &VirtualCameraCullingMask::CullingMask);
}

bool CameraBrainCullingMask::TakeBrain() {
  // Once a brain is found, later enables stop here. The default mask is therefore not read again
  // after a virtual camera's mask may have replaced it.
  if (_brain) return true;
  _brain = GetGameObject().GetComponent<engine::camera::CameraBrain>();
  _camera = GetGameObject().GetComponent<engine::render::Camera>();
  if (_camera) _defaultCullingMask = _camera->CullingMask();
  return static_cast<bool>(_brain);
}

void CameraBrainCullingMask::OnEnable() {
  if (!TakeBrain()) return;
  // The callback holds a Ref and tests it, so a call that comes after this component is gone does
  // nothing.
  engine::scene::Ref<CameraBrainCullingMask> self(this);
  subscription_ = _brain->SubscribeCameraActivated(
      [self](const engine::scene::Ref<engine::camera::VirtualCamera>& now,
             const engine::scene::Ref<engine::camera::VirtualCamera>& was) {
        if (self) self->HandleCameraActivation(now, was);
      });
  // The subscription reports only later changes, so the camera that is already live is applied
  // here.
  UpdateCullingMask(_brain->ActiveVirtualCamera());
}

void CameraBrainCullingMask::OnDisable() {
  subscription_.Reset();
}

void CameraBrainCullingMask::HandleCameraActivation(
    const engine::scene::Ref<engine::camera::VirtualCamera>& newCamera,
    const engine::scene::Ref<engine::camera::VirtualCamera>&) {
  UpdateCullingMask(newCamera);
}

void CameraBrainCullingMask::UpdateCullingMask(
    const engine::scene::Ref<engine::camera::VirtualCamera>& virtualCamera) {
  if (!_camera) return;
  engine::scene::Ref<VirtualCameraCullingMask> wish;
  // With no virtual camera, or one without a mask component, `wish` stays empty and the default
  // mask returns.
  if (virtualCamera) wish = virtualCamera->GetGameObject().GetComponent<VirtualCameraCullingMask>();
  _camera->SetCullingMask(wish ? wish->CullingMask : _defaultCullingMask);
}

void SyncCamerasFov::DeclareFields(engine::serial::Fields<SyncCamerasFov>& fields) {
  fields.Add("_syncedCamera", &SyncCamerasFov::_syncedCamera)
      .Add("_targetCamera", &SyncCamerasFov::_targetCamera);
}

void SyncCamerasFov::LateUpdate() {
  // _targetCamera is the one read and _syncedCamera the one written.
  if (_syncedCamera && _targetCamera) _syncedCamera->SetFieldOfView(_targetCamera->FieldOfView());
}

}  // namespace tarnwell::camera
