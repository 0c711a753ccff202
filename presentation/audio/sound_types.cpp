/*
 * Fills a type registry with the audio and haptic classes, pairing each class with a string name.
 * It is one flat pass over the registry passed in and keeps no state of its own.
 */
#include "presentation/audio/sound_types.h"

#include "engine/audio/sound_object.h"
#include "engine/serial/type_registry.h"
#include "presentation/audio/haptic_preset_player.h"
#include "presentation/audio/sound_collision_behaviours.h"
#include "presentation/audio/sound_controller.h"
#include "presentation/audio/sound_event_behaviours.h"
#include "presentation/audio/sound_object_behaviours.h"
#include "presentation/audio/ui_button_haptic.h"

namespace tarnwell::sound {

void RegisterSoundTypes(engine::serial::TypeRegistry& registry) {
  engine::audio::RegisterAudioTypes(registry);
  // The name is a separate literal, so renaming the C++ class does not change the registered
  // string. A new behaviour needs its own line here and the header that declares it.
  registry.Register<SoundController>("SoundController");
  registry.Register<SoundOnDestruction>("SoundOnDestruction");
  registry.Register<SoundAmbienceTrigger>("SoundAmbienceTrigger");
  registry.Register<SoundListenerInitializer>("SoundListenerInitializer");
  registry.Register<SoundFakeTransport>("SoundFakeTransport");
  registry.Register<SoundLevelInitializer>("SoundLevelInitializer");
  registry.Register<NPCSounds>("NPCSounds");
  registry.Register<SoundRegisterObject>("SoundRegisterObject");
  registry.Register<SoundCarEngineCustom>("SoundCarEngineCustom");
  registry.Register<SoundOnAnimation>("SoundOnAnimation");
  registry.Register<SoundOnClick>("SoundOnClick");
  registry.Register<SoundOnCutscene>("SoundOnCutscene");
  registry.Register<SoundOnEnableDisable>("SoundOnEnableDisable");
  registry.Register<SoundOnEventCall>("SoundOnEventCall");
  registry.Register<SoundStateOnEnableDisable>("SoundStateOnEnableDisable");
  registry.Register<WindowSound>("WindowSound");
  // The haptic classes live in the sibling namespace tarnwell::haptic, hence the qualifier, but
  // their registered names leave it out.
  registry.Register<haptic::HapticPresetPlayer>("HapticPresetPlayer");
  registry.Register<haptic::UIButtonHaptic>("UIButtonHaptic");
}

}  // namespace tarnwell::sound
