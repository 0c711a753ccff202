#pragma once

#include "core/data/player_data.h"
#include "engine/haptics/haptics.h"

namespace tarnwell::settings {

struct SettingsContent {
  bool MuteSounds = false;
  bool MuteMusic = false;
  bool DisableVibro = false;
};
TARNWELL_PLAYER_DATA_CONTENT(SettingsContent, MuteSounds, MuteMusic, DisableVibro)

// Sound, music and vibration switches. Setting a switch to a new value saves at once; setting
// it to the value it has writes nothing.
class SettingsPlayerData : public core::data::PlayerDataBase<SettingsContent, SettingsPlayerData> {
 public:
  static constexpr const char* kTypeName = "SettingsPlayerData";

  bool MuteSounds() { return Data().MuteSounds; }
  bool MuteMusic() { return Data().MuteMusic; }
  bool DisableVibro() { return Data().DisableVibro; }
  void MuteSounds(bool value) { Set(Data().MuteSounds, value); }
  void MuteMusic(bool value) { Set(Data().MuteMusic, value); }
  void DisableVibro(bool value) { Set(Data().DisableVibro, value); }

 private:
  void Set(bool& field, bool value) {
    if (field == value) return;
    field = value;
    SaveData();
  }
};

// Vibration is off for the whole game: the switch reads false and cannot be turned on, and the
// haptics library's global flag goes off when this is made.
class VibrationsSettingsController {
 public:
  explicit VibrationsSettingsController(SettingsPlayerData& settings)
      : settingsPlayerData(&settings) {
    engine::haptics::Haptics::SetHapticsActive(false);
  }

  bool IsVibrationActive() const { return false; }
  void IsVibrationActive(bool) {}
  bool IsFeatureSupported() const { return false; }

 private:
  SettingsPlayerData* settingsPlayerData;
};

}  // namespace tarnwell::settings
