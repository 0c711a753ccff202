#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/sound_id.h"

namespace engine::audio {

// A sound project that cannot be read: names the file and the JSON path of what is wrong.
class SoundProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Bus {
  std::string name;
  SoundId id = 0;
  int parent = -1;  // index of the parent bus; -1 for the master
  float volume = 1.0f;
};

struct GeneratedSound {
  std::string name;
  std::vector<float> samples;  // mono, kSampleRate
  bool loop = false;
};

// A parameter that drives a voice's pitch or volume: the value is clamped to [inMin, inMax] and
// mapped linearly onto [outMin, outMax].
struct ParameterCurve {
  SoundId parameter = 0;
  float inMin = 0.0f, inMax = 1.0f, outMin = 1.0f, outMax = 1.0f;

  bool IsSet() const { return parameter != 0; }
  float Map(float value) const;
};

struct EventAction {
  enum class Type { Play, Stop, SetBusVolume };
  Type type = Type::Play;
  // Play: a fixed sound, or the sound of the object's value of a switch group.
  int sound = -1;
  SoundId switchGroup = 0;
  std::unordered_map<SoundId, int> soundBySwitch;
  int bus = 0;
  float volume = 1.0f;
  bool spatial = false;
  float minDistance = 5.0f, maxDistance = 80.0f;  // m
  ParameterCurve pitch, gain;
  // Stop: the event whose sounds stop on the object.
  SoundId event = 0;
  // SetBusVolume: the bus's volume, reached over `fade` seconds.
  float fade = 0.05f;
};

struct SoundEvent {
  std::string name;
  std::vector<EventAction> actions;
};

// The events, buses and generated sounds the game posts into. JSON:
//   {"buses": [{"name": "MASTER_AUDIO_BUS"}, {"name": "SFX", "parent": "MASTER_AUDIO_BUS"}],
//    "sounds": {"click": {"wave": "sine", "frequency": 1800, "duration": 0.05, ...},
//               "engine": {"wave": "saw", "frequency": 60, "duration": 1, "loop": true}},
//    "events": {"UI_BUTTON_CLICK": [{"play": "click", "bus": "SFX"}],
//               "DESTRUCT": [{"play": {"switch": "SW_OBJECT_SIZE", "sounds": {"BIG": "crash"}},
//                             "bus": "SFX", "spatial": true}],
//               "CAR_ENGINE": [{"play": "engine", "bus": "SFX",
//                               "pitch": {"parameter": "RTPC_CAR_SPEED", "in": [0, 30],
//                                         "out": [0.8, 2]}}],
//               "UI_TYPE_LOOP_STOP": [{"stop": "UI_TYPE_LOOP_START"}],
//               "SFX_VOLUME_SILENCE": [{"busVolume": "SFX", "volume": 0, "fade": 0.2}]}}
// The first bus is the master and has no parent.
class SoundProject {
 public:
  static std::shared_ptr<const SoundProject> Load(const std::filesystem::path& file);
  // `file` names the source in errors.
  static std::shared_ptr<const SoundProject> Parse(const nlohmann::json& j,
                                                   const std::string& file);

  const std::vector<Bus>& Buses() const { return buses_; }
  const std::vector<GeneratedSound>& Sounds() const { return sounds_; }
  const SoundEvent* FindEvent(SoundId id) const;
  std::size_t EventCount() const { return events_.size(); }

 private:
  std::vector<Bus> buses_;
  std::vector<GeneratedSound> sounds_;
  std::unordered_map<SoundId, SoundEvent> events_;

  friend class ProjectReader;
};

}  // namespace engine::audio
