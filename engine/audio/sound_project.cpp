/*
 * Loads a sound project from JSON and checks it while reading, so a bad value stops the load with
 * the file and the JSON path in the error. Names are resolved on the way: buses and sounds become
 * indices into their lists, while events, switches and parameters become hashed ids. Sounds are
 * generated into samples during the load. The result is handed out as const, and events are then
 * looked up by id.
 */
#include "engine/audio/sound_project.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_synth.h"

namespace engine::audio {

float ParameterCurve::Map(float value) const {
  // An empty input range would divide by zero below.
  if (inMax == inMin) return outMin;
  // Values outside the range stick to its ends: with in 0..10 and out 1..2, 5 gives 1.5 and 20
  // gives 2. A reversed range works too: with in 10..0, the value 2 gives t = 0.8.
  const float t = std::clamp((value - inMin) / (inMax - inMin), 0.0f, 1.0f);
  return outMin + (outMax - outMin) * t;
}

// Reads a project, keeping the JSON path of what it reads for its errors.
class ProjectReader {
 public:
  ProjectReader(SoundProject& project, std::string file) : p_(project), file_(std::move(file)) {}

  void Read(const nlohmann::json& j) {
    if (!j.is_object()) Fail("", "a sound project must be an object");
    for (const auto& [key, value] : j.items()) {
      // Makes a misspelt section name an error instead of ignoring it.
      if (key != "buses" && key != "sounds" && key != "events") Fail("/" + key, "unknown key");
    }
    // The order matters: actions refer to buses and sounds by index, so both lists must be filled
    // before the events are read.
    ReadBuses(Member(j, "buses", "/buses"));
    ReadSounds(Member(j, "sounds", "/sounds"));
    ReadEvents(Member(j, "events", "/events"));
  }

 private:
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw SoundProjectError(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
  }

  // The result refers into `j` and is valid only as long as that is.
  const nlohmann::json& Member(const nlohmann::json& j, const char* key, const std::string& path) {
    if (!j.contains(key)) Fail(path, "missing");
    return j.at(key);
  }

  std::string Name(const nlohmann::json& j, const std::string& path) const {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(path, "expected a name");
    return j.get<std::string>();
  }

  float Number(const nlohmann::json& j, const std::string& path, float min, float max) const {
    if (!j.is_number()) Fail(path, "expected a number");
    const float v = j.get<float>();
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(v >= min && v <= max))
      Fail(path, "outside " + std::to_string(min) + ".." + std::to_string(max));
    return v;
  }

  // Searches only the buses read so far, which ReadBuses relies on for its parents.
  int BusIndex(const nlohmann::json& j, const std::string& path) const {
    const std::string name = Name(j, path);
    for (std::size_t i = 0; i < p_.buses_.size(); ++i) {
      if (p_.buses_[i].name == name) return static_cast<int>(i);
    }
    Fail(path, "unknown bus '" + name + "'");
  }

  int SoundIndex(const nlohmann::json& j, const std::string& path) const {
    const std::string name = Name(j, path);
    for (std::size_t i = 0; i < p_.sounds_.size(); ++i) {
      if (p_.sounds_[i].name == name) return static_cast<int>(i);
    }
    Fail(path, "unknown sound '" + name + "'");
  }

  void ReadBuses(const nlohmann::json& j) {
    if (!j.is_array() || j.empty()) Fail("/buses", "expected a list of buses");
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string path = "/buses/" + std::to_string(i);
      const nlohmann::json& b = j[i];
      if (!b.is_object()) Fail(path, "expected an object");
      Bus bus;
      bus.name = Name(Member(b, "name", path + "/name"), path + "/name");
      bus.id = GetIdFromString(bus.name);
      if (b.contains("volume")) bus.volume = Number(b["volume"], path + "/volume", 0.0f, 4.0f);
      if (i == 0 && b.contains("parent")) Fail(path + "/parent", "the master bus has no parent");
      // The bus is not in the list yet, so its parent must stand earlier: parent indices are
      // smaller than the bus's own, and neither a loop nor a bus that is its own parent can occur.
      if (i > 0) bus.parent = BusIndex(Member(b, "parent", path + "/parent"), path + "/parent");
      p_.buses_.push_back(std::move(bus));
    }
  }

  void ReadSounds(const nlohmann::json& j) {
    if (!j.is_object()) Fail("/sounds", "expected an object of sounds by name");
    for (const auto& [name, value] : j.items()) {
      const std::string path = "/sounds/" + name;
      // A copy, because "loop" belongs to the project entry and is taken out before ReadSoundDesc
      // sees the rest.
      nlohmann::json desc = value;
      GeneratedSound sound{name, {}, false};
      if (desc.is_object() && desc.contains("loop")) {
        if (!desc["loop"].is_boolean()) Fail(path + "/loop", "expected true or false");
        sound.loop = desc["loop"].get<bool>();
        desc.erase("loop");
      }
      try {
        sound.samples = GenerateSound(ReadSoundDesc(desc), sound.loop);
      } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // A message of the form "field: reason" is split at its first colon so that the field
        // joins the path: "length: missing" for the sound Step is reported as
        // "/sounds/Step/length: missing". The 2 skips the colon and the space.
        const auto colon = what.find(':');
        if (colon == std::string::npos) Fail(path, what);
        Fail(path + "/" + what.substr(0, colon), what.substr(colon + 2));
      }
      p_.sounds_.push_back(std::move(sound));
    }
  }

  void ReadEvents(const nlohmann::json& j) {
    if (!j.is_object()) Fail("/events", "expected an object of events by name");
    for (const auto& [name, value] : j.items()) {
      const std::string path = "/events/" + name;
      if (!value.is_array() || value.empty()) Fail(path, "an event needs a list of actions");
      SoundEvent event{name, {}};
      for (std::size_t i = 0; i < value.size(); ++i) {
        event.actions.push_back(ReadAction(value[i], path + "/" + std::to_string(i)));
      }
      const SoundId id = GetIdFromString(name);
      // Ids ignore case, so "Step" and "step" in one project collide here, and so would two names
      // that happen to share a hash.
      if (!p_.events_.emplace(id, std::move(event)).second) Fail(path, "defined twice");
    }
  }

  // The kind is chosen by the first key found, in the order play, stop, busVolume.
  EventAction ReadAction(const nlohmann::json& a, const std::string& path) {
    if (!a.is_object()) Fail(path, "expected an object");
    EventAction action;
    if (a.contains("play")) {
      ReadPlay(a, path, action);
    } else if (a.contains("stop")) {
      action.type = EventAction::Type::Stop;
      // Only the id is kept and no event is looked up, so a stop may name an event that is read
      // later.
      action.event = GetIdFromString(Name(a["stop"], path + "/stop"));
    } else if (a.contains("busVolume")) {
      action.type = EventAction::Type::SetBusVolume;
      action.bus = BusIndex(a["busVolume"], path + "/busVolume");
      action.volume = Number(Member(a, "volume", path + "/volume"), path + "/volume", 0.0f, 4.0f);
      // Optional, unlike the volume; without it the action keeps its initial fade.
      if (a.contains("fade")) action.fade = Number(a["fade"], path + "/fade", 0.0f, 10.0f);
    } else {
      Fail(path, "an action plays, stops or sets a bus volume (\"play\", \"stop\", \"busVolume\")");
    }
    return action;
  }

  // "play" is either the name of one sound, or an object that picks a sound by the value of a
  // switch, with an optional default.
  void ReadPlay(const nlohmann::json& a, const std::string& path, EventAction& action) {
    const nlohmann::json& play = a["play"];
    if (play.is_object()) {
      action.switchGroup = GetIdFromString(
          Name(Member(play, "switch", path + "/play/switch"), path + "/play/switch"));
      const nlohmann::json& sounds = Member(play, "sounds", path + "/play/sounds");
      if (!sounds.is_object() || sounds.empty()) Fail(path + "/play/sounds", "expected sounds");
      for (const auto& [value, sound] : sounds.items()) {
        // Keys are hashed like other names, so they can be compared with the value ids given to
        // SetSwitch.
        action.soundBySwitch[GetIdFromString(value)] =
            SoundIndex(sound, path + "/play/sounds/" + value);
      }
      if (play.contains("default")) {
        action.sound = SoundIndex(play["default"], path + "/play/default");
      }
    } else {
      action.sound = SoundIndex(play, path + "/play");
    }
    action.bus = BusIndex(Member(a, "bus", path + "/bus"), path + "/bus");
    if (a.contains("volume")) action.volume = Number(a["volume"], path + "/volume", 0.0f, 4.0f);
    if (a.contains("spatial")) {
      if (!a["spatial"].is_boolean()) Fail(path + "/spatial", "expected true or false");
      action.spatial = a["spatial"].get<bool>();
    }
    // Read before maxDistance, whose lower limit it is: a minimum of 5 with a maximum of 3 is
    // refused. When it is left out, the action's initial minimum is the limit.
    if (a.contains("minDistance")) {
      action.minDistance = Number(a["minDistance"], path + "/minDistance", 0.01f, 1e4f);
    }
    if (a.contains("maxDistance")) {
      action.maxDistance =
          Number(a["maxDistance"], path + "/maxDistance", action.minDistance, 1e5f);
    }
    // Pitch must stay above zero, while a gain curve may go down to silence.
    if (a.contains("pitch")) action.pitch = ReadCurve(a["pitch"], path + "/pitch", 0.05f, 8.0f);
    if (a.contains("gain")) action.gain = ReadCurve(a["gain"], path + "/gain", 0.0f, 4.0f);
  }

  ParameterCurve ReadCurve(const nlohmann::json& c, const std::string& path, float outLo,
                           float outHi) {
    if (!c.is_object()) Fail(path, "expected {\"parameter\", \"in\", \"out\"}");
    ParameterCurve curve;
    curve.parameter = GetIdFromString(Name(Member(c, "parameter", path), path + "/parameter"));
    // Checks each number against the limits but not their order, so "out" may be [1, 0] for a
    // curve that falls as the parameter rises.
    const auto pair = [&](const char* key, float lo, float hi, float& a, float& b) {
      const nlohmann::json& v = Member(c, key, path + "/" + key);
      if (!v.is_array() || v.size() != 2) Fail(path + "/" + key, "expected two numbers");
      a = Number(v[0], path + "/" + key + "/0", lo, hi);
      b = Number(v[1], path + "/" + key + "/1", lo, hi);
    };
    pair("in", -1e6f, 1e6f, curve.inMin, curve.inMax);
    pair("out", outLo, outHi, curve.outMin, curve.outMax);
    return curve;
  }

  SoundProject& p_;
  std::string file_;
};

std::shared_ptr<const SoundProject> SoundProject::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw SoundProjectError(file.string() + ": cannot be read");
  nlohmann::json j;
  try {
    in >> j;
  } catch (const nlohmann::json::exception& e) {
    // Turns the parser's exception into the error type the other load failures use.
    throw SoundProjectError(file.string() + ": not JSON: " + e.what());
  }
  return Parse(j, file.string());
}

std::shared_ptr<const SoundProject> SoundProject::Parse(const nlohmann::json& j,
                                                        const std::string& file) {
  auto project = std::make_shared<SoundProject>();
  // A failure throws out of here and frees the half-filled project, so callers only get complete
  // ones.
  ProjectReader(*project, file).Read(j);
  return project;
}

// The pointer refers into the project, so the caller must keep the project alive while using it.
const SoundEvent* SoundProject::FindEvent(SoundId id) const {
  auto it = events_.find(id);
  return it == events_.end() ? nullptr : &it->second;
}

}  // namespace engine::audio
