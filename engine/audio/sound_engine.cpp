/*
 * Ties a world to its sound back-end. Engines are found through a process-wide list that their
 * constructor and destructor maintain. Posts, switches and per-object parameters register their
 * game object first, then go to the back-end at once; placements follow once per frame in Update,
 * before the back-end mixes. Objects leave through ForgetObject, or through the sweep in Update
 * when they vanished without a call.
 */
#include "engine/audio/sound_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/sound_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::audio {

namespace {

// Holds plain pointers and owns nothing. Being a local static, the list is built on first use. It
// has no lock, so engines must be made, found and destroyed on one thread.
std::vector<SoundEngine*>& Registry() {
  static std::vector<SoundEngine*> engines;
  return engines;
}

Placement PlacementOf(const scene::Transform& t) {
  return {t.Position(), t.Right()};
}

}  // namespace

SoundEngine& SoundEngine::For(scene::World& world) {
  if (SoundEngine* found = Find(world)) return *found;
  auto owned = std::make_unique<SoundEngine>(world);
  // Taken before the move: the world then owns the engine, but the object itself stays where it
  // is.
  SoundEngine& engine = *owned;
  world.AdoptAsset(std::move(owned));
  return engine;
}

SoundEngine* SoundEngine::Find(const scene::World& world) {
  for (SoundEngine* e : Registry()) {
    if (&e->world_ == &world) return e;
  }
  return nullptr;
}

SoundEngine::SoundEngine(scene::World& world)
    : world_(world), backend_(MixerBackend::Silent(nullptr)) {
  // Thrown before the engine is listed, because the destructor that would take it off the list
  // does not run after a throwing constructor.
  if (Find(world)) throw std::logic_error("the world already has a sound engine");
  SetName("SoundEngine");
  Registry().push_back(this);
  updateHook_ = world.Loop().Add(
      scene::Phase::LateUpdate, "Sound.Update",
      [this] { Update(world_.GetTime().UnscaledDeltaTime()); }, 100);
}

SoundEngine::~SoundEngine() {
  std::erase(Registry(), this);
}

void SoundEngine::SetBackend(std::unique_ptr<SoundBackend> backend) {
  if (!backend) throw std::invalid_argument("SoundEngine::SetBackend: no back-end");
  backend_ = std::move(backend);
  // A new back-end knows no objects, so the live ones are registered with it again under their old
  // ids.
  for (const auto& [id, object] : objects_) {
    if (object) backend_->RegisterObject(id, object->Name());
  }
}

void SoundEngine::RegisterGameObj(scene::GameObject& object) {
  const ObjectId id = object.GetInstanceID();
  if (objects_.contains(id)) return;
  // Stored before the component is added, so a nested call for the same object would return at the
  // check above.
  objects_.emplace(id, scene::Ref<scene::GameObject>(&object));
  // An object on its way out is forgotten by the next Update instead.
  if (!object.IsBeingDestroyed() && !object.GetComponent<SoundObject>()) {
    object.AddComponent<SoundObject>();
  }
  backend_->RegisterObject(id, object.Name());
}

void SoundEngine::UnregisterGameObj(scene::GameObject& object) {
  ForgetObject(object.GetInstanceID());
}

bool SoundEngine::IsRegistered(const scene::GameObject& object) const {
  return objects_.contains(object.GetInstanceID());
}

void SoundEngine::ForgetObject(ObjectId id) {
  // Unregistering and the later SoundObject::OnDestroy can both arrive here; only the first finds
  // an entry, so the back-end hears of it once.
  if (objects_.erase(id) == 0) return;
  // Stopped while the back-end still has the object registered.
  backend_->StopAll(id);
  backend_->UnregisterObject(id);
}

PlayingId SoundEngine::PostEvent(SoundId event, scene::GameObject& object) {
  return Post(event, {}, object);
}

PlayingId SoundEngine::PostEvent(std::string_view eventName, scene::GameObject& object) {
  return Post(GetIdFromString(eventName), eventName, object);
}

// Both PostEvent overloads end here; the one that takes an id passes an empty name, which only
// changes the warning. A post counts and uses up a playing id even when the project has no such
// event.
PlayingId SoundEngine::Post(SoundId event, std::string_view name, scene::GameObject& object) {
  RegisterGameObj(object);
  ++eventsPosted_;
  const PlayingId playing = nextPlaying_++;
  // Skips 0 on wrap-around: after id 4294967295 the counter becomes 0 and is set to 1, so a
  // successful post cannot return the invalid id.
  if (nextPlaying_ == kInvalidPlayingId) nextPlaying_ = 1;
  // Where it plays from the first sample on.
  backend_->SetPlacement(object.GetInstanceID(), PlacementOf(object.GetTransform()));
  if (backend_->PostEvent(event, object.GetInstanceID(), playing)) return playing;
  ReportUnknown(event, name);
  return kInvalidPlayingId;
}

void SoundEngine::ReportUnknown(SoundId event, std::string_view name) {
  // insert reports false for an id already in the set, so an unknown event posted each frame is
  // logged once.
  if (!reportedUnknown_.insert(event).second) return;
  char id[16];
  // A 32-bit id has at most ten digits, which fit with the terminator.
  std::snprintf(id, sizeof id, "%u", event);
  std::string what =
      name.empty() ? std::string("id ") + id : "'" + std::string(name) + "' (id " + id + ")";
  scene::LogWarning("Sound: the sound project has no event " + what + "; it plays nothing");
}

void SoundEngine::StopPlayingID(PlayingId playing) {
  // The result of a failed post may be passed back here unchecked.
  if (playing != kInvalidPlayingId) backend_->StopPlayingId(playing);
}

void SoundEngine::StopAll(scene::GameObject& object) {
  backend_->StopAll(object.GetInstanceID());
}

void SoundEngine::SetState(SoundId group, SoundId state) {
  ++statesSet_;
  states_[group] = state;
  backend_->SetState(group, state);
}

void SoundEngine::SetState(std::string_view group, std::string_view state) {
  SetState(GetIdFromString(group), GetIdFromString(state));
}

SoundId SoundEngine::GetState(SoundId group) const {
  auto it = states_.find(group);
  return it == states_.end() ? 0 : it->second;
}

void SoundEngine::SetSwitch(SoundId group, SoundId value, scene::GameObject& object) {
  RegisterGameObj(object);
  backend_->SetSwitch(group, value, object.GetInstanceID());
}

void SoundEngine::SetRTPCValue(SoundId parameter, float value, scene::GameObject* object) {
  // Tested before the registration, so a dropped value does not register the object either.
  if (!std::isfinite(value)) return;
  if (object) RegisterGameObj(*object);
  backend_->SetParameter(parameter, value, object ? object->GetInstanceID() : kGlobalObject);
}

void SoundEngine::SetRTPCValue(std::string_view parameter, float value, scene::GameObject* object) {
  SetRTPCValue(GetIdFromString(parameter), value, object);
}

void SoundEngine::SetListener(SoundListener* listener) {
  listener_ = scene::Ref<scene::Object>(listener);
}

void SoundEngine::ClearListener(const SoundListener* listener) {
  // Only the current listener clears itself: if B was enabled after A, disabling A leaves B in
  // place.
  if (listener_.Get() == listener) listener_ = nullptr;
}

void SoundEngine::Update(float unscaledDelta) {
  // With no listener the cast gives null and no listener placement is sent this frame.
  if (auto* listener = dynamic_cast<SoundListener*>(listener_.Get())) {
    backend_->SetListener(PlacementOf(listener->GetTransform()));
  }
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (!it->second) {
      // Gone without its SoundObject's OnDestroy (an object that never woke).
      const ObjectId id = it->first;
      it = objects_.erase(it);
      backend_->StopAll(id);
      backend_->UnregisterObject(id);
      continue;
    }
    backend_->SetPlacement(it->first, PlacementOf(it->second->GetTransform()));
    ++it;
  }
  // Comes last, so the mix uses the placements just sent.
  backend_->Update(unscaledDelta);
}

std::string SoundEngine::SummaryLine() const {
  return "tarnwell: sound " + backend_->Name() + ", " + std::to_string(eventsPosted_) +
         " events posted, " + std::to_string(statesSet_) + " states set, " +
         std::to_string(PeakVoices()) + " voices at most";
}

}  // namespace engine::audio
