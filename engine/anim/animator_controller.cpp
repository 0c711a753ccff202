#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/blend_tree.h"
#include "engine/anim/state_behaviour_types.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine::anim {

const char* const kProperties[] = {
    "CanvasGroup.alpha",
    "Transform.localScale.x",
    "Transform.localScale.y",
    "Transform.localScale.z",
    "RectTransform.anchoredPosition.x",
    "RectTransform.anchoredPosition.y",
    "RectTransform.sizeDelta.x",
    "RectTransform.sizeDelta.y",
    "Graphic.color.r",
    "Graphic.color.g",
    "Graphic.color.b",
    "Graphic.color.a",
    "GameObject.active",
    nullptr,
};

int StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  const float span = b.time - a.time;
  return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}

int Layer::FindState(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

const Parameter* AnimatorController::FindParameter(int hash) const {
  for (const auto& p : parameters) {
    if (p.hash == hash) return &p;
  }
  return nullptr;
}

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  throw std::runtime_error(file + ": " + what);
}

const nlohmann::json& Member(const nlohmann::json& j, const char* key, const std::string& file) {
  if (!j.is_object() || !j.contains(key)) Fail(file, std::string("missing \"") + key + "\"");
  return j.at(key);
}

bool KnownProperty(const std::string& p) {
  for (const char* const* k = kProperties; *k; ++k) {
    if (p == *k) return true;
  }
  return false;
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

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

nlohmann::json Parse(const std::filesystem::path& path, const std::string& file) {
  nlohmann::json j = nlohmann::json::parse(ReadText(path), nullptr, false);
  if (j.is_discarded()) Fail(file, "not valid JSON");
  return j;
}

}  // namespace

std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& file) {
  auto clip = std::make_shared<AnimationClip>();
  clip->file = file;
  try {
    clip->length = Member(j, "length", file).get<float>();
    clip->loop = j.value("loop", false);
    if (j.contains("name")) clip->SetName(j.at("name").get<std::string>());
    for (const auto& c : j.value("curves", nlohmann::json::array())) {
      Curve curve;
      curve.path = c.value("path", "");
      curve.property = Member(c, "property", file).get<std::string>();
      if (!KnownProperty(curve.property)) Fail(file, "unknown property '" + curve.property + "'");
      for (const auto& k : Member(c, "keys", file)) {
        if (!k.is_array() || k.size() != 2) Fail(file, "a key is [time, value]");
        curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
      }
      std::sort(curve.keys.begin(), curve.keys.end(),
                [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
      clip->curves.push_back(std::move(curve));
    }
    for (const auto& e : j.value("events", nlohmann::json::array())) {
      ClipEvent ev;
      ev.time = Member(e, "time", file).get<float>();
      ev.function = Member(e, "function", file).get<std::string>();
      ev.argument = e.value("argument", "");
      clip->events.push_back(std::move(ev));
    }
  } catch (const nlohmann::json::exception& e) {
    Fail(file, e.what());
  }
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip;
}

std::unique_ptr<AnimatorController> ReadController(scene::World& world, const nlohmann::json& j,
                                                   const std::string& file) {
  auto c = std::make_unique<AnimatorController>();
  c->file = file;
  try {
    for (const auto& p : j.value("parameters", nlohmann::json::array())) {
      Parameter param;
      param.name = Member(p, "name", file).get<std::string>();
      param.hash = StringToHash(param.name);
      param.type = TypeOf(Member(p, "type", file).get<std::string>(), file);
      param.defaultValue = p.value("default", 0.0f);
      c->parameters.push_back(std::move(param));
    }
    for (const auto& l : Member(j, "layers", file)) {
      Layer layer;
      layer.name = l.value("name", "Base Layer");
      layer.defaultWeight = l.value("weight", 1.0f);
      for (const auto& s : Member(l, "states", file)) {
        State state;
        state.name = Member(s, "name", file).get<std::string>();
        state.hash = StringToHash(state.name);
        state.speed = s.value("speed", 1.0f);
        if (s.contains("speedParameter")) {
          const std::string name = s.at("speedParameter").get<std::string>();
          state.speedParameter = StringToHash(name);
          state.speedParameterActive = true;
          if (!c->FindParameter(state.speedParameter))
            Fail(file, "unknown speed parameter '" + name + "'");
        }
        if (s.contains("blendTree")) {
          auto tree = ReadBlendTree(world, s.at("blendTree"), file);
          if (!c->FindParameter(tree->parameter))
            Fail(file, "unknown blend parameter '" + tree->parameterName + "'");
          state.blendTree = std::move(tree);
        }
        if (s.contains("clip")) {
          const auto& clip = s.at("clip");
          if (clip.is_object()) {
            auto inline_clip = ReadClip(clip, file);
            if (inline_clip->Name().empty()) inline_clip->SetName(state.name);
            state.clip = std::move(inline_clip);
          } else {
            const std::string path = clip.get<std::string>();
            auto loaded = world.GetResources().Load<AnimationClip>(path);
            if (!loaded) Fail(file, "clip '" + path + "' does not load");
            auto copy = std::make_shared<AnimationClip>(*loaded);
            copy->SetName(path.substr(path.find_last_of('/') + 1));  // a clip is named by its file
            state.clip = std::move(copy);
          }
        }
        for (const auto& b : s.value("behaviours", nlohmann::json::array())) {
          state.behaviours.push_back(StateBehaviourTypes::For(world).Read(b, file));
        }
        layer.states.push_back(std::move(state));
      }
      // Transitions name states, so they are read once every state exists.
      const auto& states = Member(l, "states", file);
      for (std::size_t i = 0; i < states.size(); ++i) {
        for (const auto& t : states[i].value("transitions", nlohmann::json::array())) {
          Transition tr;
          const std::string to = Member(t, "to", file).get<std::string>();
          tr.to = layer.FindState(StringToHash(to));
          if (tr.to < 0) Fail(file, "a transition leads to the unknown state '" + to + "'");
          tr.hasExitTime = t.value("hasExitTime", false);
          tr.exitTime = t.value("exitTime", 1.0f);
          for (const auto& cond : t.value("conditions", nlohmann::json::array())) {
            Condition co;
            const std::string name = Member(cond, "parameter", file).get<std::string>();
            co.parameter = StringToHash(name);
            if (!c->FindParameter(co.parameter)) Fail(file, "unknown parameter '" + name + "'");
            co.mode = ModeOf(cond.value("mode", "If"), file);
            co.threshold = cond.value("threshold", 0.0f);
            tr.conditions.push_back(co);
          }
          layer.states[i].transitions.push_back(std::move(tr));
        }
      }
      if (l.contains("defaultState")) {
        const std::string name = l.at("defaultState").get<std::string>();
        layer.defaultState = layer.FindState(StringToHash(name));
        if (layer.defaultState < 0) Fail(file, "unknown default state '" + name + "'");
      }
      c->layers.push_back(std::move(layer));
    }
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
        auto clip = ReadClip(Parse(r.file, file), file);
        auto owned = std::make_unique<AnimationClip>(*clip);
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
