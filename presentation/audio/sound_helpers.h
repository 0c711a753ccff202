#pragma once

#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_references.h"
#include "engine/scene/component.h"

namespace tarnwell::sound {

// The sound engine of the component's world, made on first use.
engine::audio::SoundEngine& SoundOf(const engine::scene::Component& component);
// The same, or none while the world is going (for disable and destroy callbacks).
engine::audio::SoundEngine* FindSoundOf(const engine::scene::Component& component);

// Posts the event on the component's object when it is set and valid; with `skipEmpty`, not
// when it is EVENT_EMPTY either.
void PostIfUsable(engine::audio::SoundEngine* engine, const engine::audio::EventReference& event,
                  engine::scene::Component& on, bool skipEmpty);
// Sets the state's own group to it when the reference is set and valid.
void SetStateIfUsable(engine::audio::SoundEngine* engine,
                      const engine::audio::StateReference& state);

}  // namespace tarnwell::sound
