/*
 * Translates sound events and per-object state into mixer commands and keeps count of the voices
 * still playing. Switches, parameters and placements are remembered per object, so that a sound
 * started later picks up the values set before it. Play counts each voice it starts under its
 * playing id and its object; Update takes the ended ones from the output and counts them back
 * down. SetPlacement relies on those counts to decide whether an object's moves are worth sending.
 */
#include "engine/audio/mixer_backend.h"

#include "engine/scene/log.h"

namespace engine::audio {

MixerBackend::MixerBackend(std::shared_ptr<const SoundProject> project,
                           std::unique_ptr<AudioOutput> output)
    : project_(std::move(project)), output_(std::move(output)) {}

MixerBackend::~MixerBackend() = default;

std::unique_ptr<MixerBackend> MixerBackend::Silent(std::shared_ptr<const SoundProject> project) {
  auto sink = std::make_unique<SilentSink>(project.get());
  return std::make_unique<MixerBackend>(std::move(project), std::move(sink));
}

std::unique_ptr<MixerBackend> MixerBackend::Open(std::shared_ptr<const SoundProject> project,
                                                 bool device) {
  if (device) {
    try {
      // Passing the raw pointer leaves project intact if opening throws, so the silent fallback
      // below can still take it.
      auto output = OpenSdlOutput(project.get());
      return std::make_unique<MixerBackend>(std::move(project), std::move(output));
    } catch (const std::exception& e) {
      scene::LogWarning(std::string(e.what()) + "; sound runs silent");
    }
  }
  return Silent(std::move(project));
}

void MixerBackend::UnregisterObject(ObjectId object) {
  switches_.erase(object);
  parameters_.erase(object);
  placements_.erase(object);
}

bool MixerBackend::PostEvent(SoundId event, ObjectId object, PlayingId playing) {
  if (!project_) return true;
  const SoundEvent* found = project_->FindEvent(event);
  if (!found) return false;
  for (const EventAction& action : found->actions) {
    MixerCommand c;
    switch (action.type) {
      case EventAction::Type::Play:
        Play(action, event, object, playing);
        // Play submits its own command, so this skips the Submit after the switch.
        continue;
      case EventAction::Type::Stop:
        c.type = MixerCommand::Type::StopEvent;
        c.object = object;
        c.event = action.event;
        break;
      case EventAction::Type::SetBusVolume:
        c.type = MixerCommand::Type::BusVolume;
        c.bus = action.bus;
        c.volume = action.volume;
        c.fade = action.fade;
        break;
    }
    output_->Submit(c);
  }
  return true;
}

void MixerBackend::Play(const EventAction& action, SoundId event, ObjectId object,
                        PlayingId playing) {
  int sound = action.sound;
  // The object's value for the switch group picks the sound; with no value set, or no sound mapped
  // to it, the action's own sound stays. A negative index plays nothing.
  if (action.switchGroup != 0) {
    auto perObject = switches_.find(object);
    if (perObject != switches_.end()) {
      auto value = perObject->second.find(action.switchGroup);
      if (value != perObject->second.end()) {
        auto chosen = action.soundBySwitch.find(value->second);
        if (chosen != action.soundBySwitch.end()) sound = chosen->second;
      }
    }
  }
  if (sound < 0) return;
  MixerCommand c;
  c.type = MixerCommand::Type::Start;
  c.playing = playing;
  c.object = object;
  c.event = event;
  c.sound = &project_->Sounds()[static_cast<std::size_t>(sound)];
  c.bus = action.bus;
  c.volume = action.volume;
  c.spatial = action.spatial;
  c.minDistance = action.minDistance;
  c.maxDistance = action.maxDistance;
  c.pitch = action.pitch;
  c.gain = action.gain;
  c.pitchValue = ParameterValue(action.pitch, object);
  c.gainValue = ParameterValue(action.gain, object);
  if (auto placed = placements_.find(object); placed != placements_.end()) {
    c.placement = placed->second;
  }
  output_->Submit(c);
  // An event with two Play actions starts two voices under one playing id, so the entry holds the
  // object and a count of 2.
  auto& entry = live_.try_emplace(playing, object, 0).first->second;
  ++entry.second;
  ++liveByObject_[object];
}

float MixerBackend::ParameterValue(const ParameterCurve& curve, ObjectId object) const {
  if (!curve.IsSet()) return 0.0f;
  // The object's own value wins over the global one; with neither set, the curve is read at inMin.
  for (ObjectId owner : {object, kGlobalObject}) {
    auto perObject = parameters_.find(owner);
    if (perObject == parameters_.end()) continue;
    auto value = perObject->second.find(curve.parameter);
    if (value != perObject->second.end()) return value->second;
  }
  return curve.inMin;
}

void MixerBackend::StopPlayingId(PlayingId playing) {
  MixerCommand c;
  c.type = MixerCommand::Type::StopPlaying;
  c.playing = playing;
  output_->Submit(c);
}

void MixerBackend::StopAll(ObjectId object) {
  MixerCommand c;
  c.type = MixerCommand::Type::StopObject;
  c.object = object;
  output_->Submit(c);
}

void MixerBackend::SetSwitch(SoundId group, SoundId value, ObjectId object) {
  switches_[object][group] = value;
}

void MixerBackend::SetParameter(SoundId parameter, float value, ObjectId object) {
  parameters_[object][parameter] = value;
  MixerCommand c;
  c.type = MixerCommand::Type::Parameter;
  c.object = object;
  c.parameter = parameter;
  c.value = value;
  output_->Submit(c);
}

void MixerBackend::SetPlacement(ObjectId object, const Placement& placement) {
  placements_[object] = placement;
  // The placement is kept either way for the next Start; with no voice playing there is nothing to
  // move.
  if (!liveByObject_.contains(object)) return;
  MixerCommand c;
  c.type = MixerCommand::Type::Place;
  c.object = object;
  c.placement = placement;
  output_->Submit(c);
}

void MixerBackend::SetListener(const Placement& placement) {
  MixerCommand c;
  c.type = MixerCommand::Type::Listener;
  c.placement = placement;
  output_->Submit(c);
}

void MixerBackend::Update(float unscaledDelta) {
  // The output runs first so that voices ending during this update can be collected in the same
  // call.
  output_->Update(unscaledDelta);
  ended_.clear();
  output_->TakeEnded(ended_);
  for (PlayingId playing : ended_) {
    auto it = live_.find(playing);
    if (it == live_.end()) continue;
    // Copied out because erasing the entry on the next line would leave a reference dangling. With
    // a count of 2, the first ended voice leaves 1 and the second erases the entry.
    const ObjectId object = it->second.first;
    if (--it->second.second == 0) live_.erase(it);
    auto count = liveByObject_.find(object);
    if (count != liveByObject_.end() && --count->second == 0) liveByObject_.erase(count);
  }
}

}  // namespace engine::audio
