/*
 * Connects component lifetimes to the world's sound engine: enabling a listener creates the engine
 * if needed, while teardown only looks for an existing one.
 */
#include "engine/audio/sound_object.h"

#include "engine/audio/sound_engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/type_registry.h"

namespace engine::audio {

void SoundObject::OnDestroy() {
  // Find rather than For, so destroying an object does not create an engine.
  if (SoundEngine* engine = SoundEngine::Find(GetWorld())) {
    engine->ForgetObject(GetGameObject().GetInstanceID());
  }
}

void SoundListener::OnEnable() {
  SoundEngine::For(GetWorld()).SetListener(this);
}

void SoundListener::OnDisable() {
  if (SoundEngine* engine = SoundEngine::Find(GetWorld())) engine->ClearListener(this);
}

void RegisterAudioTypes(serial::TypeRegistry& registry) {
  registry.Register<SoundObject>("SoundObject");
  registry.Register<SoundListener>("SoundListener");
}

}  // namespace engine::audio
