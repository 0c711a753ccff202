/*
 * Reads animation clips and state machine controllers from JSON, and writes sampled clip curves
 * onto scene objects. ReadController takes parameters first, then layers, and within a layer all
 * states before the transitions, because each later part is checked against the earlier ones by
 * name hash. Property names become indices and transition targets become state positions during
 * the read, so later use need not compare those names. Bad input ends a read with an exception
 * that carries the file and, where known, the JSON path. InstallAnimLoaders connects the readers
 * to the world's resources, which the state reader in turn asks for clips given by path.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/blend_tree.h"
#include "engine/anim/pose.h"
#include "engine/anim/state_behaviour_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::anim {

// The multiplication wraps in 32 bits, and the final cast can give a negative int, so the sign of
// a hash carries no meaning and -1 cannot serve as a "no hash" marker.
int StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    // Without the cast, bytes above 127 (as in UTF-8 names) would be sign-extended where char is
    // signed and give a different hash there.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// For callers that keep no hint: the search starts at the first segment and the updated hint is
// dropped.
float Curve::Evaluate(float t) const {
  int hint = 0;
  return Evaluate(t, hint);
}

// Holds the first value before the keys and the last value after them; a curve without keys gives
// 0. For any ordinary number t, a single key is caught by one of these end checks, so the segment
// search below has at least two keys and a t strictly between the ends.
float Curve::Evaluate(float t, int& hint) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Segment i runs from keys[i] to keys[i + 1].
  const int last = static_cast<int>(keys.size()) - 2;
  // The caller's hint may come from a curve with more keys, so it is brought into range before it
  // indexes anything.
  int i = std::clamp(hint, 0, last);
  auto in = [&](int k) {
    return keys[static_cast<std::size_t>(k)].time <= t &&
           t < keys[static_cast<std::size_t>(k) + 1].time;
  };
  if (!in(i)) {
    if (i < last && in(i + 1)) {
      ++i;
    } else {
      // upper_bound finds the first key later than t, and the segment starts one before it. With
      // keys at 0, 0.1 and 0.25 and t = 0.2 it finds index 2, so i becomes 1. This relies on the
      // keys being sorted by time.
      auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
      i = static_cast<int>(it - keys.begin()) - 1;
    }
  }
  // Only a real segment is stored; the early returns for empty curves and times outside the keys
  // leave the hint as it was.
  hint = i;
  const Keyframe& a = keys[static_cast<std::size_t>(i)];
  const Keyframe& b = keys[static_cast<std::size_t>(i) + 1];
  const float span = b.time - a.time;
  // Keys (0, 0) and (0.25, 1) at t = 0.1 give 0 + 1 * 0.1 / 0.25 = 0.4. The test keeps two keys at
  // the same time from dividing by zero.
  return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}

// Gives the position in states, which is what Transition::to and defaultState hold, so reordering
// states afterwards would redirect both. If two states share a name, the first is found.
int Layer::FindState(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into the parameters vector and is invalid once that vector grows. The readers
// use the result only as an existence test.
const Parameter* AnimatorController::FindParameter(int hash) const {
  for (const auto& p : parameters) {
    if (p.hash == hash) return &p;
  }
  return nullptr;
}

namespace {

// The exception type is not one of nlohmann's, so the catch blocks in the readers let it pass and
// the most detailed message reaches the caller unchanged.
[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  throw std::runtime_error(file + ": " + what);
}

glm::vec3 Vec3(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3) Fail(where, "three numbers expected");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// For required entries; optional ones go through value() with a default. The result refers into j,
// so j has to outlive it. A j that is not an object is reported as missing the key as well.
const nlohmann::json& Member(const nlohmann::json& j, const char* key, const std::string& file) {
  if (!j.is_object() || !j.contains(key)) Fail(file, std::string("missing \"") + key + "\"");
  return j.at(key);
}

ParameterType TypeOf(const std::string& name, const std::string& file) {
  if (name == "Float") return ParameterType::Float;
  if (name == "Int") return ParameterType::Int;
  if (name == "Bool") return ParameterType::Bool;
  if (name == "Trigger") return ParameterType::Trigger;
  Fail(file, "unknown parameter type '" + name + "'");
}

ConditionMode ModeOf(const std::string& name, const std::string& file) {
  static const std::pair<const char*, ConditionMode> modes[] = {
      {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
      {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
      {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
  for (const auto& [n, m] : modes) {
    if (name == n) return m;
  }
  Fail(file, "unknown condition mode '" + name + "'");
}

// A file that cannot be opened yields empty text, which Parse then rejects as invalid JSON.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json Parse(const std::filesystem::path& path, const std::string& file) {
  // The last argument turns parse exceptions off, so a syntax error comes back as a discarded
  // value and can be reported with the file name.
  nlohmann::json j = nlohmann::json::parse(ReadText(path), nullptr, false);
  if (j.is_discarded()) Fail(file, "not valid JSON");
  return j;
}

}  // namespace

// Only "length" is required at the top level. `file` is a message prefix as much as a name: inline
// clips pass their JSON path in the controller, and the paths of curves and events are appended to
// it.
std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& file) {
  auto clip = std::make_shared<AnimationClip>();
  clip->file = file;
  try {
    clip->length = Member(j, "length", file).get<float>();
    clip->loop = j.value("loop", false);
    if (j.contains("name")) clip->SetName(j.at("name").get<std::string>());
    if (j.contains("rootSpeed")) clip->rootSpeed = Vec3(j.at("rootSpeed"), file + "/rootSpeed");
    // value() returns a new array, not a reference into j; binding it to a const reference keeps
    // it alive to the end of the block.
    const auto& curves = j.value("curves", nlohmann::json::array());
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const auto& c = curves[i];
      const std::string where = file + "/curves/" + std::to_string(i);
      Curve curve;
      curve.path = c.value("path", "");
      curve.property = Member(c, "property", where).get<std::string>();
      // Resolved once here, so sampling works with the index. A misspelt property fails the load
      // instead of leaving a curve that drives nothing.
      curve.propertyIndex = PropertyIndex(curve.property);
      if (curve.propertyIndex < 0) Fail(where, "unknown property '" + curve.property + "'");
      for (const auto& k : Member(c, "keys", where)) {
        if (!k.is_array() || k.size() != 2) Fail(where, "a key is [time, value]");
        curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
      }
      // The file may list keys in any order, but Evaluate takes the ends from front and back and
      // searches in between, so it needs them by time.
      std::sort(curve.keys.begin(), curve.keys.end(),
                [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
      clip->curves.push_back(std::move(curve));
    }
    const auto& events = j.value("events", nlohmann::json::array());
    for (std::size_t i = 0; i < events.size(); ++i) {
      const std::string where = file + "/events/" + std::to_string(i);
      ClipEvent ev;
      ev.time = Member(events[i], "time", where).get<float>();
      ev.function = Member(events[i], "function", where).get<std::string>();
      ev.argument = events[i].value("argument", "");
      clip->events.push_back(std::move(ev));
    }
  } catch (const nlohmann::json::exception& e) {
    // Reached for values of the wrong JSON type, such as text where a number belongs. These carry
    // no path of their own, so only `file` is named.
    Fail(file, e.what());
  }
  // The stable sort keeps events with equal times in file order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip;
}

// Gathers all curves in a Pose before writing, so that separate Euler axis curves of one object
// end up in a single rotation. Events and rootSpeed play no part here.
void AnimationClip::SampleAnimation(scene::GameObject& object, float time) const {
  float t = time;
  // A looping clip of length 2 at time 5 is sampled at 1, and at exactly 2 it is back at 0. A clip
  // that does not loop keeps its time, and Evaluate then holds the last key.
  if (loop && length > 0.0f) t = std::fmod(time, length);
  Pose pose;
  for (const Curve& c : curves) {
    // A path that leads to no object skips its curve, so a clip can be played on a hierarchy that
    // lacks some of its targets.
    scene::Transform* target =
        c.path.empty() ? &object.GetTransform() : object.GetTransform().Find(c.path);
    if (target) pose.Add(*target, c.propertyIndex, c.Evaluate(t), 1.0f);
  }
  pose.Apply();
}

// Duplicates are recognised by pointer, not by name, so different clips with the same name all
// appear. The raw pointers last only as long as the states and blend trees that own the clips.
std::vector<const AnimationClip*> AnimatorController::AnimationClips() const {
  std::vector<const AnimationClip*> clips;
  auto add = [&](const AnimationClip* clip) {
    if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
  };
  for (const Layer& l : layers) {
    for (const State& s : l.states) {
      add(s.clip.get());
      if (!s.blendTree) continue;
      for (const BlendChild& c : s.blendTree->children) add(c.clip.get());
    }
  }
  return clips;
}

// Builds the whole clip list on each call, so the result is worth keeping where it is needed
// often.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  for (const AnimationClip* clip : AnimationClips()) {
    if (clip->Name() == name) return clip;
  }
  return nullptr;
}

namespace {

// An inline clip without a name takes its state's name; a clip given by path takes the last part
// of that path.
std::shared_ptr<const AnimationClip> ReadStateClip(scene::World& world, const nlohmann::json& clip,
                                                   const std::string& stateName,
                                                   const std::string& where) {
  if (clip.is_object()) {
    auto inline_clip = ReadClip(clip, where);
    if (inline_clip->Name().empty()) inline_clip->SetName(stateName);
    return inline_clip;
  }
  if (!clip.is_string()) Fail(where, "a clip is a resource path or a clip");
  const std::string path = clip.get<std::string>();
  auto loaded = world.GetResources().Load<AnimationClip>(path);
  if (!loaded) Fail(where, "clip '" + path + "' does not load");
  // Renaming a copy leaves the loaded asset with the name its loader gave it.
  auto copy = std::make_shared<AnimationClip>(*loaded);
  // "UISystem/Clips/WindowShow" becomes "WindowShow". Without a slash, find_last_of gives npos,
  // npos + 1 wraps to 0, and the whole path is kept.
  copy->SetName(path.substr(path.find_last_of('/') + 1));  // a clip is named by its file
  return copy;
}

// Needs the controller's parameters to be read already, since speed and blend parameters are
// looked up in it. Transitions are left to ReadLayer.
State ReadState(scene::World& world, const AnimatorController& c, const nlohmann::json& s,
                const std::string& where) {
  State state;
  state.name = Member(s, "name", where).get<std::string>();
  state.hash = StringToHash(state.name);
  state.speed = s.value("speed", 1.0f);
  if (s.contains("speedParameter")) {
    const std::string name = s.at("speedParameter").get<std::string>();
    state.speedParameter = StringToHash(name);
    state.speedParameterActive = true;
    if (!c.FindParameter(state.speedParameter))
      Fail(where + "/speedParameter", "unknown speed parameter '" + name + "'");
  }
  if (s.contains("blendTree")) {
    auto tree = ReadBlendTree(world, s.at("blendTree"), where + "/blendTree");
    if (!c.FindParameter(tree->parameter))
      Fail(where + "/blendTree/parameter", "unknown blend parameter '" + tree->parameterName + "'");
    state.blendTree = std::move(tree);
  }
  if (s.contains("clip"))
    state.clip = ReadStateClip(world, s.at("clip"), state.name, where + "/clip");
  const auto& behaviours = s.value("behaviours", nlohmann::json::array());
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    // Read gives a factory, not a behaviour, so the state can be instantiated many times from one
    // parsed entry.
    state.behaviours.push_back(StateBehaviourTypes::For(world).Read(
        behaviours[i], where + "/behaviours/" + std::to_string(i)));
  }
  return state;
}

// The layer must already hold all its states. The target is stored as a state index, while
// condition parameters stay hashes that are checked here to exist.
Transition ReadTransition(const AnimatorController& c, const Layer& layer, const nlohmann::json& t,
                          const std::string& where) {
  Transition tr;
  const std::string to = Member(t, "to", where).get<std::string>();
  tr.to = layer.FindState(StringToHash(to));
  if (tr.to < 0) Fail(where + "/to", "a transition leads to the unknown state '" + to + "'");
  tr.hasExitTime = t.value("hasExitTime", false);
  // Normalised time 1 is the end of the motion, and a duration of 0 means no cross-fade.
  tr.exitTime = t.value("exitTime", 1.0f);
  tr.duration = t.value("duration", 0.0f);
  const auto& conditions = t.value("conditions", nlohmann::json::array());
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const std::string at = where + "/conditions/" + std::to_string(i);
    Condition co;
    const std::string name = Member(conditions[i], "parameter", at).get<std::string>();
    co.parameter = StringToHash(name);
    if (!c.FindParameter(co.parameter)) Fail(at + "/parameter", "unknown parameter '" + name + "'");
    co.mode = ModeOf(conditions[i].value("mode", "If"), at);
    co.threshold = conditions[i].value("threshold", 0.0f);
    tr.conditions.push_back(co);
  }
  return tr;
}

// The inner catch blocks add the state's or transition's JSON path to type errors, which would
// otherwise reach ReadController's catch and name only the file.
Layer ReadLayer(scene::World& world, const AnimatorController& c, const nlohmann::json& l,
                const std::string& where) {
  Layer layer;
  layer.name = l.value("name", "Base Layer");
  layer.defaultWeight = l.value("weight", 1.0f);
  const auto& states = Member(l, "states", where);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string at = where + "/states/" + std::to_string(i);
    try {
      layer.states.push_back(ReadState(world, c, states[i], at));
    } catch (const nlohmann::json::exception& e) {
      Fail(at, e.what());
    }
  }
  // Transitions name states, so they are read once every state exists.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const auto& transitions = states[i].value("transitions", nlohmann::json::array());
    for (std::size_t k = 0; k < transitions.size(); ++k) {
      const std::string at =
          where + "/states/" + std::to_string(i) + "/transitions/" + std::to_string(k);
      try {
        // The first loop added exactly one state per entry, so index i means the same state in
        // both lists.
        layer.states[i].transitions.push_back(ReadTransition(c, layer, transitions[k], at));
      } catch (const nlohmann::json::exception& e) {
        Fail(at, e.what());
      }
    }
  }
  // Without this entry defaultState stays 0, the first state in the file.
  if (l.contains("defaultState")) {
    const std::string name = l.at("defaultState").get<std::string>();
    layer.defaultState = layer.FindState(StringToHash(name));
    if (layer.defaultState < 0)
      Fail(where + "/defaultState", "unknown default state '" + name + "'");
  }
  return layer;
}

}  // namespace

std::unique_ptr<AnimatorController> ReadController(scene::World& world, const nlohmann::json& j,
                                                   const std::string& file) {
  auto c = std::make_unique<AnimatorController>();
  c->file = file;
  // Gives messages of the form "Walk.controller.json at /layers/0/states/1: ...", as the readers
  // append the JSON path to it.
  const std::string root = file + " at ";
  try {
    const auto& parameters = j.value("parameters", nlohmann::json::array());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const std::string where = root + "/parameters/" + std::to_string(i);
      Parameter param;
      param.name = Member(parameters[i], "name", where).get<std::string>();
      param.hash = StringToHash(param.name);
      param.type = TypeOf(Member(parameters[i], "type", where).get<std::string>(), where);
      param.defaultValue = parameters[i].value("default", 0.0f);
      c->parameters.push_back(std::move(param));
    }
    const auto& layers = Member(j, "layers", root + "/");
    // The controller is passed on while still being filled; its parameters are complete by now,
    // and that is all the layer readers look at.
    for (std::size_t i = 0; i < layers.size(); ++i)
      c->layers.push_back(ReadLayer(world, *c, layers[i], root + "/layers/" + std::to_string(i)));
  } catch (const nlohmann::json::exception& e) {
    Fail(file, e.what());
  }
  return c;
}

void InstallAnimLoaders(scene::World& world) {
  auto& res = world.GetResources();
  res.RegisterLoader<AnimationClip>(
      {".clip.json"}, [](const scene::Resources::LoadRequest& r) -> scene::Ref<scene::Object> {
        const std::string file = r.file.string();
        // The " at " suffix belongs in messages only, so the clip's file field is set back to the
        // plain file name right after.
        auto clip = ReadClip(Parse(r.file, file), file + " at ");
        clip->file = file;
        // ReadClip returns a shared_ptr, which cannot give up its object, so the clip is copied
        // into the unique_ptr that AdoptAsset takes.
        auto owned = std::make_unique<AnimationClip>(*clip);
        // The resource path replaces any "name" from the JSON.
        owned->SetName(r.path);
        return r.world.AdoptAsset(std::move(owned));
      });
  res.RegisterLoader<AnimatorController>(
      {".controller.json"},
      [](const scene::Resources::LoadRequest& r) -> scene::Ref<scene::Object> {
        const std::string file = r.file.string();
        auto controller = ReadController(r.world, Parse(r.file, file), file);
        controller->SetName(r.path);
        return r.world.AdoptAsset(std::move(controller));
      });
}

}  // namespace engine::anim
