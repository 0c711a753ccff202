/*
 * Turns commands into voices and sums them into limited stereo samples. Apply changes the voice
 * table, bus targets and listener; Mix then works through blocks of at most kBlock frames, first
 * moving the buses, then adding the active voices, then limiting the sum. Volume, distance and pan
 * changes take effect as ramps across a block, so the block length also sets how finely they are
 * followed. A stopped voice stays active while it fades, and End frees it and reports its playing
 * id.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/sound_synth.h"

namespace engine::audio {

namespace {

constexpr int kBlock = 256;
// A stopped voice fades out over this long instead of cutting off.
constexpr float kStopFadeSeconds = 0.01f;
constexpr float kLimiterThreshold = 0.98f;
constexpr float kLimiterReleaseSeconds = 0.1f;

float FadeStep(float seconds) {
  return seconds <= 0.0f ? 1.0f : 1.0f / (seconds * kSampleRate);
}

}  // namespace

Mixer::Mixer(const SoundProject* project, std::function<void(PlayingId)> onEnded)
    : project_(project), onEnded_(std::move(onEnded)) {
  if (!project_) return;
  busCount_ = std::min<int>(kMaxBuses, static_cast<int>(project_->Buses().size()));
  for (int i = 0; i < busCount_; ++i) {
    const Bus& bus = project_->Buses()[i];
    // A parent beyond the kMaxBuses kept here is dropped, and the bus then counts as a root.
    buses_[i].parent = bus.parent < busCount_ ? bus.parent : -1;
    buses_[i].target = buses_[i].current = bus.volume;
  }
}

void Mixer::Apply(const MixerCommand& c) {
  using T = MixerCommand::Type;
  switch (c.type) {
    case T::Start:
      Start(c);
      break;
    case T::StopPlaying:
      for (Voice& v : voices_) {
        if (v.active && v.playing == c.playing) Stop(v);
      }
      break;
    case T::StopObject:
      for (Voice& v : voices_) {
        if (v.active && v.object == c.object) Stop(v);
      }
      break;
    case T::StopEvent:
      for (Voice& v : voices_) {
        if (v.active && v.object == c.object && v.event == c.event) Stop(v);
      }
      break;
    case T::BusVolume:
      if (c.bus >= 0 && c.bus < busCount_) {
        BusState& b = buses_[c.bus];
        b.target = c.volume;
        b.step = FadeStep(c.fade);
      }
      break;
    case T::Place:
      for (Voice& v : voices_) {
        if (v.active && v.object == c.object) v.placement = c.placement;
      }
      break;
    case T::Listener:
      listener_ = c.placement;
      break;
    case T::Parameter:
      for (Voice& v : voices_) {
        if (!v.active || (c.object != kGlobalObject && v.object != c.object)) continue;
        if (v.pitch.parameter == c.parameter) v.pitchValue = c.value;
        if (v.gain.parameter == c.parameter) v.gainValue = c.value;
      }
      break;
  }
}

void Mixer::Start(const MixerCommand& c) {
  if (!c.sound || c.sound->samples.empty() || c.bus < 0 || c.bus >= busCount_) return;
  Voice* v = FreeVoice();
  // Ending a taken-over voice first reports its playing id and lowers active_, which the overwrite
  // below would lose; a free slot is left alone.
  End(*v);
  *v = Voice{};
  v->active = true;
  v->playing = c.playing;
  v->object = c.object;
  v->event = c.event;
  v->sound = c.sound;
  v->bus = c.bus;
  v->volume = c.volume;
  v->spatial = c.spatial;
  v->minDistance = c.minDistance;
  v->maxDistance = c.maxDistance;
  v->pitch = c.pitch;
  v->gain = c.gain;
  v->pitchValue = c.pitchValue;
  v->gainValue = c.gainValue;
  v->placement = c.placement;
  v->left = v->right = -1.0f;  // takes its first gains without a ramp
  ++active_;
  if (active_ > peak_.load(std::memory_order_relaxed)) {
    peak_.store(active_, std::memory_order_relaxed);
  }
}

Mixer::Voice* Mixer::FreeVoice() {
  Voice* quietest = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.active) return &v;
    if (Loudness(v) < Loudness(*quietest)) quietest = &v;
  }
  return quietest;
}

float Mixer::Loudness(const Voice& v) const {
  return std::max(v.left, v.right) * v.fade;
}

void Mixer::End(Voice& v) {
  if (!v.active) return;
  v.active = false;
  --active_;
  if (onEnded_) onEnded_(v.playing);
}

void Mixer::TargetGains(const Voice& v, float busGain, float& left, float& right) const {
  float gain = v.volume * busGain * (v.gain.IsSet() ? v.gain.Map(v.gainValue) : 1.0f);
  left = right = gain;
  if (!v.spatial) return;
  const glm::vec3 offset = v.placement.position - listener_.position;
  const float distance = glm::length(offset);
  // With distances 5 and 80, a source 20 away gets 5 / 20 = 0.25. The next line fades the last
  // fifth of the range, so at 72 it also multiplies by (80 - 72) / 16 = 0.5.
  if (distance > v.minDistance) gain *= v.minDistance / distance;
  gain *= std::clamp((v.maxDistance - distance) / (0.2f * v.maxDistance), 0.0f, 1.0f);
  // Side runs from -1 (left) to 1 (right). A centred source gives pi/4 and full gain on both
  // channels; fully right gives pi/2, so left falls to 0 and right is capped at 1. A source on top
  // of the listener has no direction and counts as centred.
  const float side = distance > 1e-4f ? glm::dot(offset / distance, listener_.right) : 0.0f;
  const float angle = (std::clamp(side, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  left = gain * std::min(1.0f, std::numbers::sqrt2_v<float> * std::cos(angle));
  right = gain * std::min(1.0f, std::numbers::sqrt2_v<float> * std::sin(angle));
}

void Mixer::Mix(float* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    MixBlock(out, n);
    out += 2 * n;
    frames -= n;
  }
}

void Mixer::MixBlock(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  float busStart[kMaxBuses], busEnd[kMaxBuses];
  AdvanceBuses(frames, busStart, busEnd);
  for (Voice& v : voices_) {
    if (v.active) MixVoice(v, busStart, busEnd, out, frames);
  }
  Limit(out, frames);
}

// The buses' effective gains (their own times their parents') at the block's start and end.
void Mixer::AdvanceBuses(int frames, float* start, float* end) {
  float own[kMaxBuses];
  for (int i = 0; i < busCount_; ++i) {
    BusState& b = buses_[i];
    // own keeps the gain before this block's move, since current already holds the end value when
    // the second loop multiplies in the parents.
    own[i] = b.current;
    const float move = b.step * static_cast<float>(frames);
    b.current = b.current < b.target ? std::min(b.target, b.current + move)
                                     : std::max(b.target, b.current - move);
  }
  // Parents come before their children in a project.
  for (int i = 0; i < busCount_; ++i) {
    const int parent = buses_[i].parent;
    start[i] = own[i] * (parent >= 0 && parent < i ? start[parent] : 1.0f);
    end[i] = buses_[i].current * (parent >= 0 && parent < i ? end[parent] : 1.0f);
  }
}

void Mixer::MixVoice(Voice& v, const float* busStart, const float* busEnd, float* out, int frames) {
  float left, right;
  TargetGains(v, busEnd[v.bus], left, right);
  // A negative gain marks a voice not mixed yet; it takes the gains at the block's start, so it
  // does not ramp up from silence but still follows a moving bus.
  if (v.left < 0.0f) {
    TargetGains(v, busStart[v.bus], v.left, v.right);
  }
  const float fadeStep = v.stopping ? FadeStep(kStopFadeSeconds) : 0.0f;
  const float inv = 1.0f / static_cast<float>(frames);
  const float dl = (left - v.left) * inv, dr = (right - v.right) * inv;
  const double rate = v.pitch.IsSet() ? v.pitch.Map(v.pitchValue) : 1.0;
  const float* samples = v.sound->samples.data();
  const auto size = static_cast<double>(v.sound->samples.size());
  const std::size_t last = v.sound->samples.size() - 1;
  const bool loop = v.sound->loop;
  float gl = v.left, gr = v.right, fade = v.fade;
  double pos = v.position;
  int i = 0;
  for (; i < frames; ++i) {
    if (pos >= size) {
      if (!loop) break;
      pos -= size;
    }
    const auto index = static_cast<std::size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(index));
    // The last sample blends into the first one in a loop and into silence otherwise.
    const float next = index < last ? samples[index + 1] : (loop ? samples[0] : 0.0f);
    const float s = (samples[index] + (next - samples[index]) * frac) * fade;
    gl += dl;
    gr += dr;
    out[2 * i] += s * gl;
    out[2 * i + 1] += s * gr;
    pos += rate;
    fade = std::max(0.0f, fade - fadeStep);
  }
  v.position = pos;
  v.left = left;
  v.right = right;
  v.fade = fade;
  // A one-shot that ran out broke off early. One whose end falls exactly on the block's end is
  // freed by the next block, which breaks at i = 0.
  if (i < frames || fade <= 0.0f) End(v);
}

void Mixer::Limit(float* out, int frames) {
  const float release = FadeStep(kLimiterReleaseSeconds);
  for (int i = 0; i < frames; ++i) {
    const float peak = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
    limiterGain_ = std::min(1.0f, limiterGain_ + release);
    // Gain drops at once and recovers slowly: a peak of 1.96 at gain 1 sets 0.98 / 1.96 = 0.5, and
    // the frame comes out at 0.98. Both channels share the gain, which keeps the pan.
    if (peak * limiterGain_ > kLimiterThreshold) limiterGain_ = kLimiterThreshold / peak;
    out[2 * i] *= limiterGain_;
    out[2 * i + 1] *= limiterGain_;
  }
}

}  // namespace engine::audio
