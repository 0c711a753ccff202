#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/sound_backend.h"
#include "engine/audio/sound_id.h"
#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
class GameObject;
}  // namespace engine::scene

namespace engine::audio {

class SoundListener;

// The sound engine of one world: sound objects, the listener, events, states, switches and
// parameters. It hashes names, drops non-finite parameter values, counts what the game asked for
// and hands every call to its back-end. Made on first use by For(); it lives as long as the world.
// Once per frame (after LateUpdate) it passes the listener's and the objects' placements to the
// back-end and lets it mix.
class SoundEngine final : public scene::Object {
 public:
  static SoundEngine& For(scene::World& world);
  static SoundEngine* Find(const scene::World& world);

  explicit SoundEngine(scene::World& world);
  ~SoundEngine() override;

  // Replaces the back-end (a silent mixer without a project until then).
  void SetBackend(std::unique_ptr<SoundBackend> backend);
  SoundBackend& Backend() const { return *backend_; }

  // Registers the object (adding its SoundObject component when it has none). Posting on an
  // object registers it; its sounds stop when it is unregistered or destroyed.
  void RegisterGameObj(scene::GameObject& object);
  void UnregisterGameObj(scene::GameObject& object);
  bool IsRegistered(const scene::GameObject& object) const;

  PlayingId PostEvent(SoundId event, scene::GameObject& object);
  PlayingId PostEvent(std::string_view eventName, scene::GameObject& object);
  void StopPlayingID(PlayingId playing);
  void StopAll(scene::GameObject& object);

  void SetState(SoundId group, SoundId state);
  void SetState(std::string_view group, std::string_view state);
  // The state last set for the group, 0 when none was.
  SoundId GetState(SoundId group) const;

  void SetSwitch(SoundId group, SoundId value, scene::GameObject& object);
  // Per object; without an object, for every object. A value that is not finite is ignored.
  void SetRTPCValue(SoundId parameter, float value, scene::GameObject* object = nullptr);
  void SetRTPCValue(std::string_view parameter, float value, scene::GameObject* object = nullptr);

  // The listener whose transform the mix is heard from; the last enabled one wins.
  void SetListener(SoundListener* listener);
  void ClearListener(const SoundListener* listener);

  long long EventsPosted() const { return eventsPosted_; }
  long long StatesSet() const { return statesSet_; }
  int PeakVoices() const { return backend_->PeakVoices(); }
  // "tarnwell: sound <back-end>, N events posted, M states set, P voices at most".
  std::string SummaryLine() const;

  // Passes placements to the back-end and lets it mix `unscaledDelta` seconds (what the frame's
  // hook runs).
  void Update(float unscaledDelta);

 private:
  friend class SoundObject;
  void ForgetObject(ObjectId id);
  PlayingId Post(SoundId event, std::string_view name, scene::GameObject& object);
  void ReportUnknown(SoundId event, std::string_view name);

  scene::World& world_;
  std::unique_ptr<SoundBackend> backend_;
  std::unordered_map<ObjectId, scene::Ref<scene::GameObject>> objects_;
  std::unordered_map<SoundId, SoundId> states_;
  std::unordered_set<SoundId> reportedUnknown_;
  scene::Ref<scene::Object> listener_;
  PlayingId nextPlaying_ = 1;
  long long eventsPosted_ = 0;
  long long statesSet_ = 0;
  scene::PhaseRegistration updateHook_;
};

}  // namespace engine::audio
