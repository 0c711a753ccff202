/*
 * Keeps the saved mute flags and the sound engine in step: each setter writes the settings record
 * and then posts the matching event, and Start runs both setters with the stored values. The
 * record is looked up on demand and its pointer cached. Pausing uses the master volume events, so
 * it leaves both mute flags as they are.
 */
#include "presentation/audio/sound_controller.h"

#include "core/data/player_data_provider.h"
#include "core/data/settings_player_data.h"
#include "engine/scene/game_object.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::sound {

settings::SettingsPlayerData& SoundController::Settings() const {
  if (!settingsData) {
    settingsData = &core::data::PlayerDataProvider::Instance()
                        .GetPlayerDataByType<settings::SettingsPlayerData>();
  }
  return *settingsData;
}

bool SoundController::MuteSounds() const {
  return Settings().MuteSounds();
}

void SoundController::MuteSounds(bool value) {
  Settings().MuteSounds(value);
  SoundOf(*this).PostEvent(
      value ? SoundIds::EVENTS::SFX_VOLUME_SILENCE : SoundIds::EVENTS::SFX_VOLUME_RESET,
      GetGameObject());
}

bool SoundController::MuteMusic() const {
  return Settings().MuteMusic();
}

void SoundController::MuteMusic(bool value) {
  Settings().MuteMusic(value);
  SoundOf(*this).PostEvent(value ? "mute_music" : "unmute_music", GetGameObject());
}

void SoundController::SetAudioPaused(bool pause) {
  SoundOf(*this).PostEvent(
      pause ? SoundIds::EVENTS::MASTER_VOLUME_SILENCE : SoundIds::EVENTS::MASTER_VOLUME_RESET,
      GetGameObject());
}

void SoundController::Start() {
  // Drops any cached pointer, so the next call to Settings asks the provider again.
  settingsData = nullptr;
  MuteSounds(Settings().MuteSounds());
  MuteMusic(Settings().MuteMusic());
}

}  // namespace tarnwell::sound
