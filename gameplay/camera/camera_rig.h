#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::camera {
class CameraBrain;
class CameraOffset;
class VirtualCamera;
}  // namespace engine::camera
namespace engine::render {
class Camera;
}
namespace engine::scene {
class Transform;
}
namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial

namespace tarnwell::camera {

// The level's camera set-up on the rig's root object: the main camera with its brain, the camera
// of world-space UI and the three virtual cameras of the game. The references are set on the rig
// template; a level makes its rig from it and registers it for the systems.
class CameraRig final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::render::Camera> Camera;
  engine::scene::Ref<engine::camera::CameraBrain> Brain;
  engine::scene::Ref<engine::render::Camera> WorldUICamera;
  engine::scene::Ref<engine::camera::VirtualCamera> PlayerCamera;
  engine::scene::Ref<engine::camera::VirtualCamera> RagDollCamera;
  engine::scene::Ref<engine::camera::VirtualCamera> WastedCamera;

  float _offsetChangeSpeed = 1.0f;

  const std::vector<engine::scene::Ref<engine::camera::CameraOffset>>& Offsets() const {
    return _offsets;
  }
  const glm::vec3& CurrentOffset() const { return _currentOffset; }

  // Writes the offset to every offset extension at once.
  void SetOffsetImmediate(const glm::vec3& offset);
  // Blends toward the offset from the one reached so far, one step per frame, for as long as
  // the progress (frame time x _offsetChangeSpeed) has not passed 1; returns at once. A second
  // call does not stop a running blend: both step and the one finishing last decides. The blend
  // ends quietly once the rig is gone. Nothing happens before the rig has taken its offsets.
  void SetOffset(const glm::vec3& offset);
  // The player and wasted cameras follow and look at the body; the ragdoll camera follows the
  // body and looks at the ragdoll's root.
  void SetPlayerTarget(const engine::scene::Ref<engine::scene::Transform>& baseRoot,
                       const engine::scene::Ref<engine::scene::Transform>& ragDollRoot);

  static void DeclareFields(engine::serial::Fields<CameraRig>& fields);

 protected:
  // Takes every offset extension on the rig's active children.
  void Awake() override;

 private:
  std::vector<engine::scene::Ref<engine::camera::CameraOffset>> _offsets;
  bool offsetsTaken_ = false;
  glm::vec3 _currentOffset{0.0f};
};

// Registers the scene component types of the camera area.
void RegisterCameraRigTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::camera
