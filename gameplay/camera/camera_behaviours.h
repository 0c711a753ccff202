#pragma once

#include "engine/camera/camera_brain.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::render {
class Camera;
}
namespace engine::camera {
class VirtualCamera;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::camera {

// The layers the main camera renders while this virtual camera is live.
class VirtualCameraCullingMask final : public engine::scene::Behaviour {
 public:
  int CullingMask = -1;
  // Scene field: "CullingMask", the layers' bits.
  static void DeclareFields(engine::serial::Fields<VirtualCameraCullingMask>& fields);
};

// On the main camera: its culling mask follows the live virtual camera's wish, or goes back to
// the mask it had when first used.
class CameraBrainCullingMask final : public engine::scene::Behaviour {
 public:
  CameraBrainCullingMask() = default;
  // A copy finds its own brain and camera.
  CameraBrainCullingMask(const CameraBrainCullingMask& other) : Behaviour(other) {}

  void HandleCameraActivation(const engine::scene::Ref<engine::camera::VirtualCamera>& newCamera,
                              const engine::scene::Ref<engine::camera::VirtualCamera>& previous);
  void UpdateCullingMask(const engine::scene::Ref<engine::camera::VirtualCamera>& virtualCamera);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool TakeBrain();

  engine::scene::Ref<engine::camera::CameraBrain> _brain;
  engine::scene::Ref<engine::render::Camera> _camera;
  int _defaultCullingMask = -1;
  engine::camera::BrainSubscription subscription_;
};

// Copies one camera's field of view to another after every frame's updates.
class SyncCamerasFov final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::render::Camera> _syncedCamera;
  engine::scene::Ref<engine::render::Camera> _targetCamera;
  static void DeclareFields(engine::serial::Fields<SyncCamerasFov>& fields);

 protected:
  void LateUpdate() override;
};

}  // namespace tarnwell::camera
