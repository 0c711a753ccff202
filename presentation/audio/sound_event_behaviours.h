#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_references.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::sound {

// Posts the event of the first entry named like the animation clip that calls PlayClip.
class SoundOnAnimation final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  struct AnimationEvent {
    std::string Name;
    engine::audio::EventReference Event;
  };
  std::vector<AnimationEvent> animationEvents;

  static void DeclareFields(engine::serial::Fields<SoundOnAnimation>& fields);
  void PlayClip(const std::string& clipName);
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
};

// Posts its event when PlaySound is called (bound to UI or animation events).
class SoundOnEventCall final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  engine::audio::EventReference sound;

  static void DeclareFields(engine::serial::Fields<SoundOnEventCall>& fields);
  void PlaySound();
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
};

// Posts one event when the pointer presses it and another when it is released.
class SoundOnClick final : public engine::scene::Behaviour,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
 public:
  engine::audio::EventReference onPointerDownSound;
  engine::audio::EventReference onPointerUpSound;

  static void DeclareFields(engine::serial::Fields<SoundOnClick>& fields);
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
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
