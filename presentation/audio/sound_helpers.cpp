/*
 * Finds the sound engine of a component's world and guards the calls made on it, so that a missing
 * engine or an invalid reference ends quietly here instead of being checked by each caller.
 */
#include "presentation/audio/sound_helpers.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::sound {

engine::audio::SoundEngine& SoundOf(const engine::scene::Component& component) {
  return engine::audio::SoundEngine::For(component.GetWorld());
}

engine::audio::SoundEngine* FindSoundOf(const engine::scene::Component& component) {
  return engine::audio::SoundEngine::Find(component.GetWorld());
}

void PostIfUsable(engine::audio::SoundEngine* engine, const engine::audio::EventReference& event,
                  engine::scene::Component& on, bool skipEmpty) {
  if (!engine || !event.IsValid()) return;
  if (skipEmpty && event.Id == SoundIds::EVENTS::EVENT_EMPTY) return;
  engine->PostEvent(event.Id, on.GetGameObject());
}

void SetStateIfUsable(engine::audio::SoundEngine* engine,
                      const engine::audio::StateReference& state) {
  // The group comes from the reference itself, unlike in SoundAmbienceTrigger, which fixes its
  // group.
  if (engine && state.IsValid()) engine->SetState(state.GroupId, state.Id);
}

}  // namespace tarnwell::sound
