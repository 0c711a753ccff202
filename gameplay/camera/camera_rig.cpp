/*
 * Holds the scene's cameras together: it points the virtual cameras at the player and spreads one
 * offset over the CameraOffset extensions below it. Awake collects the extensions and must run
 * before SetOffset has any effect. SetOffset starts a task that calls SetOffsetImmediate once a
 * frame until the blend ends.
 */
#include "gameplay/camera/camera_rig.h"

#include "gameplay/camera/camera_behaviours.h"

#include <algorithm>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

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
  offsetsTaken_ = true;
}

void CameraRig::SetOffsetImmediate(const glm::vec3& offset) {
  _currentOffset = offset;
  for (const auto& extension : _offsets) {
    // The list is taken once in Awake, so an extension may have been destroyed since.
    if (extension) extension->SetOffset(offset);
  }
}

namespace {

engine::tasks::Task<> ChangeOffsetAsync(engine::scene::Ref<CameraRig> rig, glm::vec3 target) {
  float progress = 0.0f;
  while (true) {
    // Looked up again after every wait, because the rig may be destroyed between frames.
    CameraRig* self = rig.Get();
    if (!self) co_return;
    progress += self->GetWorld().GetTime().DeltaTime() * self->_offsetChangeSpeed;
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const glm::vec3 current = self->CurrentOffset();
    // Each step starts from the offset reached so far, not from the first one, so the blend closes
    // in faster than a linear one. From 0 to 1 with progress rising by 0.25 a frame, the offset
    // goes 0.25, 0.625, about 0.906, then 1.
    self->SetOffsetImmediate(current + (target - current) * t);
    co_await engine::tasks::NextFrame();
    if (progress > 1.0f) co_return;
  }
}

}  // namespace

void CameraRig::SetOffset(const glm::vec3& offset) {
  // Before Awake the extensions aren't known, so the request is dropped, not kept for later.
  if (!offsetsTaken_) return;
  ChangeOffsetAsync(engine::scene::Ref<CameraRig>(this), offset).Forget();
}

void CameraRig::SetPlayerTarget(const engine::scene::Ref<engine::scene::Transform>& baseRoot,
                                const engine::scene::Ref<engine::scene::Transform>& ragDollRoot) {
  if (PlayerCamera) {
    PlayerCamera->SetFollow(baseRoot);
    PlayerCamera->SetLookAt(baseRoot);
  }
  if (WastedCamera) {
    WastedCamera->SetFollow(baseRoot);
    WastedCamera->SetLookAt(baseRoot);
  }
  if (RagDollCamera) {
    RagDollCamera->SetFollow(baseRoot);
    // This camera moves with the base root like the others but aims at the ragdoll's root.
    RagDollCamera->SetLookAt(ragDollRoot);
  }
}

// Also registers the behaviours from camera_behaviours.h, so one call covers both.
void RegisterCameraRigTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<CameraRig>("CameraRig");
  registry.Register<VirtualCameraCullingMask>("VirtualCameraCullingMask");
  registry.Register<CameraBrainCullingMask>("CameraBrainCullingMask");
  registry.Register<SyncCamerasFov>("SyncCamerasFov");
}

}  // namespace tarnwell::camera
