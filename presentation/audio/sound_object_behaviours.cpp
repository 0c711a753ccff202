/*
 * Behaviours that drive the sound engine from scene objects, mostly on behalf of the game object
 * they sit on. Setup and per-frame calls go through SoundOf, which gives a reference, while both
 * OnDestroy methods use FindSoundOf and do nothing when it returns null.
 */
#include "presentation/audio/sound_object_behaviours.h"

#include "engine/audio/sound_object.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::sound {

using States = SoundIds::STATES;

void SoundListenerInitializer::Awake() {
  // An object that already has a listener keeps it, so no second one is added.
  if (!GetComponent<engine::audio::SoundListener>()) {
    GetGameObject().AddComponent<engine::audio::SoundListener>();
  }
}

void SoundRegisterObject::Awake() {
  SoundOf(*this).RegisterGameObj(GetGameObject());
}

void SoundRegisterObject::OnDestroy() {
  if (auto* engine = FindSoundOf(*this)) engine->UnregisterGameObj(GetGameObject());
}

void SoundFakeTransport::DeclareFields(engine::serial::Fields<SoundFakeTransport>& fields) {
  fields.Add("_speed", &SoundFakeTransport::_speed)
      .Add("_isPlayer", &SoundFakeTransport::_isPlayer);
}

void SoundFakeTransport::Update() {
  auto& engine = SoundOf(*this);
  engine.SetRTPCValue(SoundIds::GAME_PARAMETERS::RTPC_CAR_SPEED, _speed, &GetGameObject());
  // The flag travels as a float: true sends 1.0, false sends 0.0. Passing the object ties the
  // value to this car.
  engine.SetRTPCValue(SoundIds::GAME_PARAMETERS::RTPC_CAR_PLAYER, _isPlayer ? 1.0f : 0.0f,
                      &GetGameObject());
}

void SoundLevelInitializer::Start() {
  auto& engine = SoundOf(*this);
  // These states are set without a game object, unlike the car-type switch below.
  engine.SetState(States::ST_GAME_VIEW::GROUP, States::ST_GAME_VIEW::STATE::GAME_VIEW_MAIN);
  engine.SetState(States::ST_PLAYER_LOCATION::GROUP,
                  States::ST_PLAYER_LOCATION::STATE::PLAYER_LOCATION_OUTSIDE);
  engine.SetState(States::ST_AMBIENCE_LOCATION::GROUP,
                  States::ST_AMBIENCE_LOCATION::STATE::AMBIENCE_LOCATION_CITY);
}

void SoundCarEngineCustom::DeclareFields(engine::serial::Fields<SoundCarEngineCustom>& fields) {
  fields.Add("carType", &SoundCarEngineCustom::carType);
}

void SoundCarEngineCustom::Start() {
  auto& engine = SoundOf(*this);
  // The switch is set before the event is posted, so the engine sound starts with this car's type
  // already selected.
  engine.SetSwitch(SoundIds::SWITCHES::SW_CAR_TYPE::GROUP, carType.Id, GetGameObject());
  // The id is kept so that OnDestroy can stop this particular sound.
  engineSoundId = engine.PostEvent(SoundIds::EVENTS::CAR_ENGINE, GetGameObject());
}

void SoundCarEngineCustom::OnDestroy() {
  if (auto* engine = FindSoundOf(*this)) engine->StopPlayingID(engineSoundId);
}

}  // namespace tarnwell::sound
