/*
 * Passes the serialized preset straight to the haptics engine; InvokeMethod returns false for a
 * name other than Play, so the caller can tell it was not handled.
 */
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

bool HapticPresetPlayer::InvokeMethod(std::string_view method, const std::string&) {
  if (method != "Play") return false;
  Play();
  return true;
}

}  // namespace tarnwell::haptic
