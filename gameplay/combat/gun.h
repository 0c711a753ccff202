#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/sound_references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::camera {
class ImpulseSource;
}
namespace engine::fx {
class ParticleSystem;
}
namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::guns {

// The component on every weapon model: its muzzle, camera shake, muzzle effects and sounds.
class Gun final : public engine::scene::Behaviour {
 public:
  static void DeclareFields(engine::serial::Fields<Gun>& fields);

  engine::scene::Ref<engine::scene::Transform> bulletSpawnPoint;
  engine::scene::Ref<engine::camera::ImpulseSource> impulseSource;
  std::vector<engine::scene::Ref<engine::fx::ParticleSystem>> vfx;
  engine::audio::SwitchReference gunType;
  engine::audio::EventReference gunIdleSound;
  engine::audio::EventReference gunEquipSound;
  std::uint32_t gunIdleSoundPlayingId = 0;
  int gunIdleSoundFadeTime = 100;  // ms

  // Every shot and every melee swing: the gun's type switch, then the shot sound.
  void PlayShotSound();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarnwell::core::ecs::guns
