#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/object.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene

namespace engine::anim {

class StateMachineBehaviour;
// Makes one instance of a behaviour with the fields its state's file entry gives.
using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

// The hash states and parameters are addressed by (FNV-1a of the name).
int StringToHash(std::string_view name);

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

// One animated property of an object below the animator: "path" names it from the animator's
// object ("" is the object itself), "property" one of kProperties.
struct Curve {
  std::string path;
  std::string property;
  int propertyIndex = -1;      // in kProperties
  std::vector<Keyframe> keys;  // by time; linear between keys
  float Evaluate(float time) const;
  // The same, starting the key search at `hint` (the segment used last, updated): a clip played
  // forward mostly stays in its segment or steps to the next.
  float Evaluate(float time, int& hint) const;
};

// The properties curves can drive, ending in nullptr: UI values, the local scale, position and
// Euler angles (degrees) of transforms, and whether an object is active.
extern const char* const kProperties[];

// A method call at a clip time on the animator object's components, with an optional text.
struct ClipEvent {
  float time = 0.0f;
  std::string function;
  std::string argument;
};

class AnimationClip final : public scene::Object {
 public:
  float length = 0.0f;
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<ClipEvent> events;  // by time
  // Root motion: how fast the clip carries its body while it plays (metres per second in the
  // animator object's axes), "rootSpeed" in JSON.
  glm::vec3 rootSpeed{0.0f};
  std::string file;  // for messages

  // Writes the clip's curves at `time` onto the object and the objects below it.
  void SampleAnimation(scene::GameObject& object, float time) const;
};

enum class ParameterType { Float, Int, Bool, Trigger };

struct Parameter {
  std::string name;
  int hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0.0f;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
  int parameter = 0;  // hash
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct Transition {
  int to = -1;  // state index
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised
  float duration = 0.0f;  // cross-fade, seconds
};

struct BlendTree1D;

struct State {
  std::string name;
  int hash = 0;
  std::shared_ptr<const AnimationClip> clip;  // may be none: an empty state
  float speed = 1.0f;
  // With it, the state plays at speed x this float parameter ("speedParameter" in JSON).
  bool speedParameterActive = false;
  int speedParameter = 0;  // hash
  // A 1D blend in place of the clip ("blendTree" in JSON); its motions carry the root speed.
  std::shared_ptr<const BlendTree1D> blendTree;
  std::vector<Transition> transitions;
  // From "behaviours": [{"type": "...", ...fields}], types as the world's StateBehaviourTypes
  // know them.
  std::vector<StateBehaviourFactory> behaviours;
};

struct Layer {
  std::string name;
  std::vector<State> states;
  int defaultState = 0;
  float defaultWeight = 1.0f;  // "weight"
  int FindState(int hash) const;
};

// States on layers, parameters and transitions, read from a JSON asset:
//   {"parameters": [{"name": "AnimationCompleted", "type": "Trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//      "states": [{"name": "Show", "clip": "UISystem/Clips/WindowShow" or {inline clip},
//                  "speed": 1, "speedParameter": "AnimatorSpeed" (optional),
//                  "blendTree": {see blend_tree.h} (optional, in place of "clip"), "transitions":
//                  [{"to": "Idle", "hasExitTime": false, "conditions": [{"parameter":
//                  "AnimationCompleted", "mode": "If"}]}]}]}]}
// A clip: {"length": 0.25, "loop": false,
//          "curves": [{"path": "", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.25, 1]]}],
//          "events": [{"time": 0.25, "function": "OnWindowShownAnimationCallback"}]}
class AnimatorController final : public scene::Object {
 public:
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
  std::string file;
  const Parameter* FindParameter(int hash) const;
  // Every clip the states and their blends play, each once, in file order.
  std::vector<const AnimationClip*> AnimationClips() const;
  // The first of those clips with the name, or none.
  const AnimationClip* FindClip(std::string_view name) const;
};

// Throws std::runtime_error naming `file`, the JSON path of the fault and what is wrong.
std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& file);
std::unique_ptr<AnimatorController> ReadController(scene::World& world, const nlohmann::json& j,
                                                   const std::string& file);

// Makes the world load controllers (".controller.json") and clips (".clip.json").
void InstallAnimLoaders(scene::World& world);

}  // namespace engine::anim
