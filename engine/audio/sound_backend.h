#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/sound_id.h"

namespace engine::audio {

// A sound object's id: the instance id of its game object; 0 stands for "global".
using ObjectId = std::int64_t;
inline constexpr ObjectId kGlobalObject = 0;

// Where a sound object or the listener is, and which way its right points.
struct Placement {
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// What the sound engine hands its calls to, after names are hashed and bad values dropped.
// Everything runs on the game thread.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;

  // "silent", "sdl (<driver>)", "recording".
  virtual std::string Name() const = 0;

  virtual void RegisterObject(ObjectId object, const std::string& name) = 0;
  virtual void UnregisterObject(ObjectId object) = 0;
  // Plays `event` on the object under `playing`; false when the project has no such event.
  virtual bool PostEvent(SoundId event, ObjectId object, PlayingId playing) = 0;
  virtual void StopPlayingId(PlayingId playing) = 0;
  virtual void StopAll(ObjectId object) = 0;
  virtual void SetState(SoundId group, SoundId state) = 0;
  virtual void SetSwitch(SoundId group, SoundId value, ObjectId object) = 0;
  // `object` kGlobalObject sets the parameter for every object.
  virtual void SetParameter(SoundId parameter, float value, ObjectId object) = 0;
  virtual void SetPlacement(ObjectId object, const Placement& placement) = 0;
  virtual void SetListener(const Placement& placement) = 0;
  // Once per frame, after the frame's calls, with the frame's real seconds.
  virtual void Update(float unscaledDelta) = 0;
  // The most voices that played at once so far.
  virtual int PeakVoices() const = 0;
};

}  // namespace engine::audio
