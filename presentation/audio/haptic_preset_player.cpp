#include "presentation/audio/haptic_preset_player.h"

#include "engine/haptics/haptics.h"
#include "engine/serial/fields.h"

namespace tarnwell::haptic {

void HapticPresetPlayer::DeclareFields(engine::serial::Fields<HapticPresetPlayer>& fields) {
  fields.Add("_preset", &HapticPresetPlayer::_preset);
}

void HapticPresetPlayer::Play() {
  engine::haptics::Haptics::PlayPreset(_preset);
}

}  // namespace tarnwell::haptic
