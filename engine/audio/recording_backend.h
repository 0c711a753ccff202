#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_backend.h"

namespace engine::audio {

// Keeps every call with its object and ids, and plays nothing; for tests.
class RecordingBackend final : public SoundBackend {
 public:
  enum class Kind { Register, Unregister, Post, Stop, StopAll, State, Switch, Parameter };

  struct Call {
    Kind kind;
    ObjectId object = kGlobalObject;
    std::string objectName;  // the registered name of the object, "" for global calls
    SoundId id = 0;          // event, state group, switch group or parameter
    SoundId value = 0;       // state or switch value
    float number = 0.0f;     // parameter value
    PlayingId playing = kInvalidPlayingId;
  };

  std::string Name() const override { return "recording"; }
  void RegisterObject(ObjectId object, const std::string& name) override;
  void UnregisterObject(ObjectId object) override;
  bool PostEvent(SoundId event, ObjectId object, PlayingId playing) override;
  void StopPlayingId(PlayingId playing) override;
  void StopAll(ObjectId object) override;
  void SetState(SoundId group, SoundId state) override;
  void SetSwitch(SoundId group, SoundId value, ObjectId object) override;
  void SetParameter(SoundId parameter, float value, ObjectId object) override;
  void SetPlacement(ObjectId, const Placement&) override {}
  void SetListener(const Placement&) override {}
  void Update(float) override {}
  int PeakVoices() const override { return 0; }

  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of one kind, in order.
  std::vector<Call> CallsOf(Kind kind) const;
  void Clear() { calls_.clear(); }

 private:
  std::string NameOf(ObjectId object) const;

  std::vector<Call> calls_;
  std::vector<std::pair<ObjectId, std::string>> names_;
};

}  // namespace engine::audio
