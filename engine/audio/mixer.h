#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/audio/sound_backend.h"
#include "engine/audio/sound_project.h"

namespace engine::audio {

// One instruction from the game thread to the mixer. Plain data, so it can cross threads in a
// fixed queue; `sound` points into a project that outlives the mixer.
struct MixerCommand {
  enum class Type : std::uint8_t {
    Start,        // playing, object, event, sound, bus, volume, spatial, distances, curves
    StopPlaying,  // playing
    StopObject,   // object
    StopEvent,    // object, event
    BusVolume,    // bus, volume, fade
    Place,        // object, placement
    Listener,     // placement
    Parameter,    // object (kGlobalObject for every object), parameter, value
  };
  Type type = Type::Start;
  PlayingId playing = 0;
  ObjectId object = 0;
  SoundId event = 0;
  const GeneratedSound* sound = nullptr;
  int bus = 0;
  float volume = 1.0f;
  float fade = 0.0f;
  bool spatial = false;
  float minDistance = 5.0f, maxDistance = 80.0f;
  ParameterCurve pitch, gain;
  float pitchValue = 0.0f, gainValue = 0.0f;  // the parameters' values at the start
  SoundId parameter = 0;
  float value = 0.0f;
  Placement placement;
};

// Mixes voices into float stereo: per voice, resampled for its pitch, attenuated by distance
// and panned from the listener; bus volumes and voice gains are ramped so that nothing clicks;
// past the voice limit the quietest voice is taken over; a limiter keeps the master within
// [-1, 1]. Apply and Mix run on one thread (the audio thread with a device) and never
// allocate.
class Mixer {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kMaxBuses = 32;

  // `onEnded` hears each voice that stopped or finished, on the mixing thread.
  Mixer(const SoundProject* project, std::function<void(PlayingId)> onEnded);

  void Apply(const MixerCommand& command);
  // Mixes `frames` stereo frames into `out` (interleaved, overwritten).
  void Mix(float* out, int frames);

  int ActiveVoices() const { return active_; }
  int PeakVoices() const { return peak_.load(std::memory_order_relaxed); }
  float BusGain(int bus) const { return buses_[bus].current; }

 private:
  struct Voice {
    bool active = false;
    bool stopping = false;  // fading out before it is freed
    PlayingId playing = 0;
    ObjectId object = 0;
    SoundId event = 0;
    const GeneratedSound* sound = nullptr;
    double position = 0.0;
    int bus = 0;
    float volume = 1.0f;
    bool spatial = false;
    float minDistance = 5.0f, maxDistance = 80.0f;
    ParameterCurve pitch, gain;
    float pitchValue = 0.0f, gainValue = 0.0f;
    Placement placement;
    float left = 0.0f, right = 0.0f;  // gains reached at the end of the last block
    float fade = 1.0f;                // 1 while playing; falls to 0 when stopping
  };
  struct BusState {
    int parent = -1;
    float target = 1.0f, current = 1.0f, step = 1.0f;  // step: change per frame
  };

  void Start(const MixerCommand& c);
  Voice* FreeVoice();
  float Loudness(const Voice& v) const;
  void Stop(Voice& v) { v.stopping = true; }
  void End(Voice& v);
  void TargetGains(const Voice& v, float busGain, float& left, float& right) const;
  void MixBlock(float* out, int frames);
  void MixVoice(Voice& v, const float* busStart, const float* busEnd, float* out, int frames);
  void AdvanceBuses(int frames, float* start, float* end);
  void Limit(float* out, int frames);

  const SoundProject* project_;
  std::function<void(PlayingId)> onEnded_;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<BusState, kMaxBuses> buses_{};
  int busCount_ = 1;
  int active_ = 0;
  std::atomic<int> peak_{0};
  Placement listener_;
  float limiterGain_ = 1.0f;
};

}  // namespace engine::audio
