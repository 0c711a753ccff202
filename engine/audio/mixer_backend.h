#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_backend.h"
#include "engine/audio/sound_project.h"

namespace engine::audio {

// Plays a sound project: turns events into mixer commands, keeps the objects' switches,
// parameters and placements, and follows which voices still play.
class MixerBackend final : public SoundBackend {
 public:
  // Without a project every post is accepted and nothing plays.
  MixerBackend(std::shared_ptr<const SoundProject> project, std::unique_ptr<AudioOutput> output);
  ~MixerBackend() override;

  static std::unique_ptr<MixerBackend> Silent(std::shared_ptr<const SoundProject> project);
  // An SDL device when `device` is asked for and one opens; otherwise (with one log line when
  // the device failed) the silent sink.
  static std::unique_ptr<MixerBackend> Open(std::shared_ptr<const SoundProject> project,
                                            bool device);

  std::string Name() const override { return output_->Name(); }
  void RegisterObject(ObjectId, const std::string&) override {}
  void UnregisterObject(ObjectId object) override;
  bool PostEvent(SoundId event, ObjectId object, PlayingId playing) override;
  void StopPlayingId(PlayingId playing) override;
  void StopAll(ObjectId object) override;
  void SetState(SoundId, SoundId) override {}
  void SetSwitch(SoundId group, SoundId value, ObjectId object) override;
  void SetParameter(SoundId parameter, float value, ObjectId object) override;
  void SetPlacement(ObjectId object, const Placement& placement) override;
  void SetListener(const Placement& placement) override;
  void Update(float unscaledDelta) override;
  int PeakVoices() const override { return output_->PeakVoices(); }

  AudioOutput& Output() const { return *output_; }
  // Playing ids whose voices have not ended yet.
  std::size_t LiveCount() const { return live_.size(); }

 private:
  void Play(const EventAction& action, SoundId event, ObjectId object, PlayingId playing);
  float ParameterValue(const ParameterCurve& curve, ObjectId object) const;

  std::shared_ptr<const SoundProject> project_;
  std::unique_ptr<AudioOutput> output_;  // after the project: it goes first
  std::unordered_map<ObjectId, std::unordered_map<SoundId, SoundId>> switches_;
  std::unordered_map<ObjectId, std::unordered_map<SoundId, float>> parameters_;
  std::unordered_map<ObjectId, Placement> placements_;
  std::unordered_map<PlayingId, std::pair<ObjectId, int>> live_;  // object, voices
  std::unordered_map<ObjectId, int> liveByObject_;
  std::vector<PlayingId> ended_;
};

}  // namespace engine::audio
