/*
 * Turns physics contacts and triggers into sound-engine calls, filtered by the other object's
 * layer. Awake or Start sets the object's switch, and the callbacks then post an event or set a
 * state. Only SoundOnDestruction remembers anything between callbacks: its playing id and flag
 * pair one start with one stop.
 */
#include "presentation/audio/sound_collision_behaviours.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::sound {

void SoundOnDestruction::DeclareFields(engine::serial::Fields<SoundOnDestruction>& fields) {
  fields.Add("size", &SoundOnDestruction::size)
      .Add("playerLayer", &SoundOnDestruction::playerLayer);
}

void SoundOnDestruction::Awake() {
  SoundOf(*this).SetSwitch(SoundIds::SWITCHES::SW_OBJECT_SIZE::GROUP, size.Id, GetGameObject());
}

bool SoundOnDestruction::IsPlayer(const engine::physics::Collision& collision) const {
  const engine::scene::GameObject* other = collision.gameObject.Get();
  // The setting is a bit mask: layer 3 gives 1u << 3, or 8, which passes a mask of 8 or 12 but not
  // one of 4. A contact without an object counts as no match.
  return other && ((1u << other->Layer()) & static_cast<std::uint32_t>(playerLayer)) != 0;
}

void SoundOnDestruction::OnCollisionEnter(const engine::physics::Collision& collision) {
  if (isPlaying || !IsPlayer(collision)) return;
  // The id is kept so that the exit can stop this one playback and leave the object's other sounds
  // alone.
  soundID = SoundOf(*this).PostEvent(SoundIds::EVENTS::DESTRUCT, GetGameObject());
  isPlaying = true;
}

void SoundOnDestruction::OnCollisionExit(const engine::physics::Collision& collision) {
  // Contacts are not counted: with two matching objects touching, the first to leave ends the
  // sound.
  if (!isPlaying || !IsPlayer(collision)) return;
  SoundOf(*this).StopPlayingID(soundID);
  isPlaying = false;
}

void SoundOnDestruction::SetDestructionRTPC(float value) {
  SoundOf(*this).SetRTPCValue(SoundIds::GAME_PARAMETERS::RTPC_OBJECT_SIZE, value, &GetGameObject());
}

void SoundAmbienceTrigger::DeclareFields(engine::serial::Fields<SoundAmbienceTrigger>& fields) {
  fields.Add("stateOnEnter", &SoundAmbienceTrigger::stateOnEnter)
      .Add("stateOnExit", &SoundAmbienceTrigger::stateOnExit);
}

void SoundAmbienceTrigger::OnTriggerEnter(engine::physics::Collider& other) {
  Apply(other, stateOnEnter);
}

void SoundAmbienceTrigger::OnTriggerExit(engine::physics::Collider& other) {
  Apply(other, stateOnExit);
}

// The group is always the ambience location's, whatever group the reference names.
void SoundAmbienceTrigger::Apply(const engine::physics::Collider& other,
                                 const engine::audio::StateReference& state) {
  if (other.GetGameObject().Layer() != kAmbienceLayer || !state.IsValid()) return;
  SoundOf(*this).SetState(SoundIds::STATES::ST_AMBIENCE_LOCATION::GROUP, state.Id);
}

void NPCSounds::DeclareFields(engine::serial::Fields<NPCSounds>& fields) {
  fields.Add("npcType", &NPCSounds::npcType).Add("collisionLayer", &NPCSounds::collisionLayer);
}

void NPCSounds::Start() {
  SoundOf(*this).SetSwitch(SoundIds::SWITCHES::SW_NPC_TYPE::GROUP, npcType.Id, GetGameObject());
}

void NPCSounds::OnCollisionEnter(const engine::physics::Collision& collision) {
  if (!collision.rigidbody || !collision.gameObject) return;
  // This is a plain layer number, not a mask like playerLayer: 9 means layer 9.
  if (collision.gameObject->Layer() != collisionLayer) return;
  SoundOf(*this).PostEvent(SoundIds::EVENTS::NPC_DAMAGE, GetGameObject());
}

}  // namespace tarnwell::sound
