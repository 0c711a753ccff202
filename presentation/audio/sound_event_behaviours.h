#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_references.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::sound {

// Posts the event of the first entry named like the animation clip that calls PlayClip.
class SoundOnAnimation final : public engine::scene::Behaviour {
 public:
  struct AnimationEvent {
    std::string Name;
    engine::audio::EventReference Event;
  };
  std::vector<AnimationEvent> animationEvents;

  static void DeclareFields(engine::serial::Fields<SoundOnAnimation>& fields);
  void PlayClip(const std::string& clipName);
};

// Posts its event when PlaySound is called (bound to UI or animation events).
class SoundOnEventCall final : public engine::scene::Behaviour {
 public:
  engine::audio::EventReference sound;

  static void DeclareFields(engine::serial::Fields<SoundOnEventCall>& fields);
  void PlaySound();
};

// Posts one event when enabled and another when disabled.
class SoundOnEnableDisable final : public engine::scene::Behaviour {
 public:
  engine::audio::EventReference soundOnEnable;
  engine::audio::EventReference soundOnDisable;

  static void DeclareFields(engine::serial::Fields<SoundOnEnableDisable>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Sets one state when enabled and another when disabled.
class SoundStateOnEnableDisable final : public engine::scene::Behaviour {
 public:
  engine::audio::StateReference stateOnEnable;
  engine::audio::StateReference stateOnDisable;

  static void DeclareFields(engine::serial::Fields<SoundStateOnEnableDisable>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A cutscene's view, locations and ambience while it is enabled; back to the level's states,
// and its sounds stopped, when disabled.
class SoundOnCutscene final : public engine::scene::Behaviour {
 public:
  engine::audio::StateReference playerLocationState;
  engine::audio::StateReference ambLocationState;
  engine::audio::EventReference ambSoundEvent;

  static void DeclareFields(engine::serial::Fields<SoundOnCutscene>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A window's event and state when it opens, and others when it closes.
class WindowSound final : public engine::scene::Behaviour {
 public:
  engine::audio::EventReference eventOnWindowEnable;
  engine::audio::EventReference eventOnWindowDisable;
  engine::audio::StateReference stateOnWindowEnable;
  engine::audio::StateReference stateOnWindowDisable;

  static void DeclareFields(engine::serial::Fields<WindowSound>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarnwell::sound
