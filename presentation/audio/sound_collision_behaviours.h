#pragma once

#include <cstdint>

#include "engine/audio/sound_id.h"
#include "engine/audio/sound_references.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::sound {

// Plays DESTRUCT while an object of `playerLayer` touches it: idle until a contact begins,
// playing until such a contact ends.
class SoundOnDestruction final : public engine::scene::Behaviour,
                                 public engine::physics::ContactReceiver {
 public:
  engine::audio::SwitchReference size;
  int playerLayer = 0;  // layer mask
  engine::audio::PlayingId soundID = 0;
  bool isPlaying = false;

  static void DeclareFields(engine::serial::Fields<SoundOnDestruction>& fields);
  void SetDestructionRTPC(float value);
  void OnCollisionEnter(const engine::physics::Collision& collision) override;
  void OnCollisionExit(const engine::physics::Collision& collision) override;

 protected:
  void Awake() override;

 private:
  bool IsPlayer(const engine::physics::Collision& collision) const;
};

// Sets the ambience-location state when a collider on the ambience layer enters or leaves.
class SoundAmbienceTrigger final : public engine::scene::Behaviour,
                                   public engine::physics::ContactReceiver {
 public:
  static constexpr int kAmbienceLayer = 12;

  engine::audio::StateReference stateOnEnter;
  engine::audio::StateReference stateOnExit;

  static void DeclareFields(engine::serial::Fields<SoundAmbienceTrigger>& fields);
  void OnTriggerEnter(engine::physics::Collider& other) override;
  void OnTriggerExit(engine::physics::Collider& other) override;

 private:
  void Apply(const engine::physics::Collider& other, const engine::audio::StateReference& state);
};

// A person's voice: its type switch, and NPC_DAMAGE when a body on `collisionLayer` hits it.
class NPCSounds final : public engine::scene::Behaviour, public engine::physics::ContactReceiver {
 public:
  engine::audio::SwitchReference npcType;
  std::int32_t collisionLayer = 9;

  static void DeclareFields(engine::serial::Fields<NPCSounds>& fields);
  void OnCollisionEnter(const engine::physics::Collision& collision) override;

 protected:
  void Start() override;
};

}  // namespace tarnwell::sound
