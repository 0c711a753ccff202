/*
 * Lets scene objects post events and set states at moments such as an animation call, a pointer
 * press or being enabled, with the choice of sound held in serialized fields. The components share
 * no state; most of the work goes through PostIfUsable and SetStateIfUsable, which skip invalid
 * references. Enable callbacks use SoundOf, which gives a reference, while disable callbacks use
 * FindSoundOf and accept null, because a world that is going may have no engine to give.
 */
#include "presentation/audio/sound_event_behaviours.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/serial/fields.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::sound {

using States = SoundIds::STATES;

// Generates the JSON conversions for one entry. With this variant of the macro, a key absent from
// the data takes its default value instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoundOnAnimation::AnimationEvent, Name, Event)

void SoundOnAnimation::DeclareFields(engine::serial::Fields<SoundOnAnimation>& fields) {
  fields.Add("animationEvents", &SoundOnAnimation::animationEvents);
}

void SoundOnAnimation::PlayClip(const std::string& clipName) {
  // The first match decides: a second entry with the same clip name is not reached, even when the
  // first one's event is invalid.
  auto entry = std::find_if(animationEvents.begin(), animationEvents.end(),
                            [&](const AnimationEvent& e) { return e.Name == clipName; });
  if (entry == animationEvents.end() || !entry->Event.IsValid()) return;
  SoundOf(*this).PostEvent(entry->Event.Id, GetGameObject());
}

bool SoundOnAnimation::InvokeMethod(std::string_view method, const std::string& argument) {
  if (method != "PlayClip") return false;
  PlayClip(argument);
  return true;
}

void SoundOnEventCall::DeclareFields(engine::serial::Fields<SoundOnEventCall>& fields) {
  fields.Add("sound", &SoundOnEventCall::sound);
}

void SoundOnEventCall::PlaySound() {
  PostIfUsable(&SoundOf(*this), sound, *this, /*skipEmpty=*/true);
}

bool SoundOnEventCall::InvokeMethod(std::string_view method, const std::string&) {
  if (method != "PlaySound") return false;
  PlaySound();
  return true;
}

void SoundOnClick::DeclareFields(engine::serial::Fields<SoundOnClick>& fields) {
  fields.Add("onPointerDownSound", &SoundOnClick::onPointerDownSound)
      .Add("onPointerUpSound", &SoundOnClick::onPointerUpSound);
}

void SoundOnClick::OnPointerDown(engine::ui::PointerEventData&) {
  // A reference set to EVENT_EMPTY is still posted here, unlike in SoundOnEventCall.
  PostIfUsable(&SoundOf(*this), onPointerDownSound, *this, /*skipEmpty=*/false);
}

void SoundOnClick::OnPointerUp(engine::ui::PointerEventData&) {
  PostIfUsable(&SoundOf(*this), onPointerUpSound, *this, /*skipEmpty=*/false);
}

void SoundOnEnableDisable::DeclareFields(engine::serial::Fields<SoundOnEnableDisable>& fields) {
  fields.Add("soundOnEnable", &SoundOnEnableDisable::soundOnEnable)
      .Add("soundOnDisable", &SoundOnEnableDisable::soundOnDisable);
}

void SoundOnEnableDisable::OnEnable() {
  PostIfUsable(&SoundOf(*this), soundOnEnable, *this, /*skipEmpty=*/true);
}

void SoundOnEnableDisable::OnDisable() {
  // The helper does nothing with a null engine, so the pointer needs no check here.
  PostIfUsable(FindSoundOf(*this), soundOnDisable, *this, /*skipEmpty=*/true);
}

void SoundStateOnEnableDisable::DeclareFields(
    engine::serial::Fields<SoundStateOnEnableDisable>& fields) {
  fields.Add("stateOnEnable", &SoundStateOnEnableDisable::stateOnEnable)
      .Add("stateOnDisable", &SoundStateOnEnableDisable::stateOnDisable);
}

void SoundStateOnEnableDisable::OnEnable() {
  SetStateIfUsable(&SoundOf(*this), stateOnEnable);
}

void SoundStateOnEnableDisable::OnDisable() {
  SetStateIfUsable(FindSoundOf(*this), stateOnDisable);
}

void SoundOnCutscene::DeclareFields(engine::serial::Fields<SoundOnCutscene>& fields) {
  fields.Add("playerLocationState", &SoundOnCutscene::playerLocationState)
      .Add("ambLocationState", &SoundOnCutscene::ambLocationState)
      .Add("ambSoundEvent", &SoundOnCutscene::ambSoundEvent);
}

void SoundOnCutscene::OnEnable() {
  auto& engine = SoundOf(*this);
  // The view is set whatever the fields hold, while the two locations change only when their
  // references are valid. All the states come before the ambience event, so it is posted with them
  // already set.
  engine.SetState(States::ST_GAME_VIEW::GROUP, States::ST_GAME_VIEW::STATE::GAME_VIEW_CUTSCENE);
  SetStateIfUsable(&engine, playerLocationState);
  SetStateIfUsable(&engine, ambLocationState);
  PostIfUsable(&engine, ambSoundEvent, *this, /*skipEmpty=*/true);
}

void SoundOnCutscene::OnDisable() {
  auto* engine = FindSoundOf(*this);
  if (!engine) return;
  // These are fixed values, not the ones that held before OnEnable: a cutscene that began in a
  // house also ends with the city's ambience and the player outside.
  engine->SetState(States::ST_GAME_VIEW::GROUP, States::ST_GAME_VIEW::STATE::GAME_VIEW_MAIN);
  engine->SetState(States::ST_AMBIENCE_LOCATION::GROUP,
                   States::ST_AMBIENCE_LOCATION::STATE::AMBIENCE_LOCATION_CITY);
  engine->SetState(States::ST_PLAYER_LOCATION::GROUP,
                   States::ST_PLAYER_LOCATION::STATE::PLAYER_LOCATION_OUTSIDE);
  // OnEnable posted the ambience on this same object, and no field names an event to stop it.
  engine->StopAll(GetGameObject());
}

void WindowSound::DeclareFields(engine::serial::Fields<WindowSound>& fields) {
  fields.Add("eventOnWindowEnable", &WindowSound::eventOnWindowEnable)
      .Add("eventOnWindowDisable", &WindowSound::eventOnWindowDisable)
      .Add("stateOnWindowEnable", &WindowSound::stateOnWindowEnable)
      .Add("stateOnWindowDisable", &WindowSound::stateOnWindowDisable);
}

void WindowSound::OnEnable() {
  auto& engine = SoundOf(*this);
  // The event goes out before the state is set, on closing too, which is the reverse of
  // SoundOnCutscene.
  PostIfUsable(&engine, eventOnWindowEnable, *this, /*skipEmpty=*/false);
  SetStateIfUsable(&engine, stateOnWindowEnable);
}

void WindowSound::OnDisable() {
  auto* engine = FindSoundOf(*this);
  PostIfUsable(engine, eventOnWindowDisable, *this, /*skipEmpty=*/false);
  SetStateIfUsable(engine, stateOnWindowDisable);
}

}  // namespace tarnwell::sound
