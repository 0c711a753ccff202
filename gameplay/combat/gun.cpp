/*
 * Ties a gun's sounds to its object being switched on and off, and plays the shot on request.
 * OnEnable starts the idle sound and keeps its playing id, which OnDisable uses to stop it; the
 * equip sound is posted without keeping an id.
 */
#include "gameplay/combat/gun.h"

#include "engine/audio/sound_engine.h"
#include "engine/camera/impulse.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::core::ecs::guns {

void Gun::DeclareFields(engine::serial::Fields<Gun>& fields) {
  fields.Add("bulletSpawnPoint", &Gun::bulletSpawnPoint)
      .Add("impulseSource", &Gun::impulseSource)
      .Add("vfx", &Gun::vfx)
      .Add("gunType", &Gun::gunType)
      .Add("gunIdleSound", &Gun::gunIdleSound)
      .Add("gunEquipSound", &Gun::gunEquipSound)
      .Add("gunIdleSoundFadeTime", &Gun::gunIdleSoundFadeTime);
}

void Gun::OnEnable() {
  auto& sound = tarnwell::sound::SoundOf(*this);
  if (gunIdleSound.IsValid())
    gunIdleSoundPlayingId = sound.PostEvent(gunIdleSound.Id, GetGameObject());
  if (gunEquipSound.IsValid()) sound.PostEvent(gunEquipSound.Id, GetGameObject());
}

void Gun::OnDisable() {
  // Id 0 means that no idle sound was started.
  if (gunIdleSoundPlayingId == 0) return;
  // The sound engine stops at once; the fade time is kept for assets.
  if (auto* sound = tarnwell::sound::FindSoundOf(*this))
    sound->StopPlayingID(gunIdleSoundPlayingId);
  // Reset even when no sound engine is found, so a stale id is not used by a later disable.
  gunIdleSoundPlayingId = 0;
}

void Gun::PlayShotSound() {
  if (!gunType.IsValid()) return;
  auto& sound = tarnwell::sound::SoundOf(*this);
  // The shot event is shared by the gun types, so the switch must be set before the event is
  // posted.
  sound.SetSwitch(gunType.GroupId, gunType.Id, GetGameObject());
  sound.PostEvent(tarnwell::sound::SoundIds::EVENTS::GUN_SHOT, GetGameObject());
}

}  // namespace tarnwell::core::ecs::guns
