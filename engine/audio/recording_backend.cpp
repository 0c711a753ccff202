/*
 * Appends a record to one list for each post, stop, state, switch, parameter and registration
 * call, so the order across kinds is kept. Object names are copied into a record when the call is
 * made, from a list that registration fills and unregistration trims.
 */
#include "engine/audio/recording_backend.h"

#include <algorithm>

namespace engine::audio {

void RecordingBackend::RegisterObject(ObjectId object, const std::string& name) {
  names_.emplace_back(object, name);
  calls_.push_back({Kind::Register, object, name});
}

void RecordingBackend::UnregisterObject(ObjectId object) {
  // The name is looked up before the entry is erased; the other way round the record would carry
  // "".
  calls_.push_back({Kind::Unregister, object, NameOf(object)});
  std::erase_if(names_, [object](const auto& entry) { return entry.first == object; });
}

bool RecordingBackend::PostEvent(SoundId event, ObjectId object, PlayingId playing) {
  calls_.push_back({Kind::Post, object, NameOf(object), event, 0, 0.0f, playing});
  // Accepts whatever id it is given, so SoundEngine::Post returns the playing id and logs no
  // unknown event.
  return true;
}

void RecordingBackend::StopPlayingId(PlayingId playing) {
  calls_.push_back({Kind::Stop, kGlobalObject, "", 0, 0, 0.0f, playing});
}

void RecordingBackend::StopAll(ObjectId object) {
  calls_.push_back({Kind::StopAll, object, NameOf(object)});
}

void RecordingBackend::SetState(SoundId group, SoundId state) {
  calls_.push_back({Kind::State, kGlobalObject, "", group, state});
}

void RecordingBackend::SetSwitch(SoundId group, SoundId value, ObjectId object) {
  calls_.push_back({Kind::Switch, object, NameOf(object), group, value});
}

void RecordingBackend::SetParameter(SoundId parameter, float value, ObjectId object) {
  calls_.push_back({Kind::Parameter, object, NameOf(object), parameter, 0, value});
}

std::vector<RecordingBackend::Call> RecordingBackend::CallsOf(Kind kind) const {
  std::vector<Call> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [kind](const Call& c) { return c.kind == kind; });
  return out;
}

std::string RecordingBackend::NameOf(ObjectId object) const {
  // The first entry wins when an object was registered twice. Clear leaves names_ alone, so later
  // calls still get their names.
  for (const auto& [id, name] : names_) {
    if (id == object) return name;
  }
  return "";
}

}  // namespace engine::audio
