#pragma once

#include "engine/scene/component.h"

namespace tarnwell::settings {
class SettingsPlayerData;
}

namespace tarnwell::sound {

// Mutes sounds and music by the saved settings and silences everything while an advert plays.
// Placed on the boot scene's configuration and registered as the SoundController service.
class SoundController final : public engine::scene::Behaviour {
 public:
  bool MuteSounds() const;
  // Saves the flag (the record writes only a change), then posts SFX_VOLUME_SILENCE or
  // SFX_VOLUME_RESET on this object.
  void MuteSounds(bool value);
  bool MuteMusic() const;
  // Saves the flag, then posts "mute_music" or "unmute_music" by name on this object.
  void MuteMusic(bool value);
  // MASTER_VOLUME_SILENCE or MASTER_VOLUME_RESET; nothing is stored.
  void SetAudioPaused(bool pause);

 protected:
  // Re-applies both saved flags, so a restart hears what the settings show.
  void Start() override;

 private:
  settings::SettingsPlayerData& Settings() const;

  // Taken from the player-data provider on first use.
  mutable settings::SettingsPlayerData* settingsData = nullptr;
};

}  // namespace tarnwell::sound
