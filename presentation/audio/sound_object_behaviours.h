#pragma once

#include "engine/audio/sound_id.h"
#include "engine/audio/sound_references.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::sound {

// Makes its object the sound engine's listener.
class SoundListenerInitializer final : public engine::scene::Behaviour {
 protected:
  void Awake() override;
};

// Registers its object with the sound engine for its lifetime.
class SoundRegisterObject final : public engine::scene::Behaviour {
 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Feeds a car's speed and whether the player drives it to the sound engine every frame.
class SoundFakeTransport final : public engine::scene::Behaviour {
 public:
  float _speed = 1.0f;
  bool _isPlayer = false;

  static void DeclareFields(engine::serial::Fields<SoundFakeTransport>& fields);

 protected:
  void Update() override;
};

// Sets the level's starting states: main view, player outside, city ambience.
class SoundLevelInitializer final : public engine::scene::Behaviour {
 protected:
  void Start() override;
};

// A car's engine loop, from start to destruction, with its car-type switch.
class SoundCarEngineCustom final : public engine::scene::Behaviour {
 public:
  engine::audio::SwitchReference carType;
  engine::audio::PlayingId engineSoundId = 0;

  static void DeclareFields(engine::serial::Fields<SoundCarEngineCustom>& fields);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tarnwell::sound
