#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace tarnwell::camera {
class CameraRig;
}

namespace tarnwell::core::levels {

// The start of a level scene: registers the level's camera rig (replacing an earlier level's)
// and applies the level's light settings. It does so in Awake, so the rig is there before the
// scene's runner starts up, whatever the order of the scene's components.
class LevelEntryPoint final : public engine::scene::Behaviour {
 public:
  // A copy of the stored override's rig template, else of the configuration's default, made in
  // this entry point's scene so that it goes with the level. None, with an error, when neither
  // gives a rig.
  engine::scene::Ref<camera::CameraRig> CreateCameraRig();
  void ApplyLevelLightSettings();

  static void DeclareFields(engine::serial::Fields<LevelEntryPoint>& fields);

 protected:
  void Awake() override;

 private:
  engine::scene::Ref<camera::CameraRig> InstantiateRig(
      const engine::scene::Ref<camera::CameraRig>& rig);
};

}  // namespace tarnwell::core::levels
