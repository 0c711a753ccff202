#include "gameplay/camera/camera_rig.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::camera {

void CameraRig::DeclareFields(engine::serial::Fields<CameraRig>& fields) {
  fields.Add("Camera", &CameraRig::Camera)
      .Add("Brain", &CameraRig::Brain)
      .Add("WorldUICamera", &CameraRig::WorldUICamera)
      .Add("PlayerCamera", &CameraRig::PlayerCamera)
      .Add("RagDollCamera", &CameraRig::RagDollCamera)
      .Add("WastedCamera", &CameraRig::WastedCamera)
      .Add("_offsetChangeSpeed", &CameraRig::_offsetChangeSpeed);
}

void CameraRig::Awake() {
  _offsets = GetGameObject().GetComponentsInChildren<engine::camera::CameraOffset>();
}

void RegisterCameraRigTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<CameraRig>("CameraRig");
}

}  // namespace tarnwell::camera
