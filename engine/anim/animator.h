#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/pose.h"
#include "engine/anim/pose_blenders.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial

namespace engine::anim {

class AnimationClip;
class AnimatorController;
struct Condition;
struct Curve;
struct Parameter;
struct State;

enum class AnimatorUpdateMode : int { Normal = 0, UnscaledTime = 2 };

struct AnimatorStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;
};

// A clip playing on a layer.
struct AnimatorClipInfo {
  std::string clipName;
  float weight = 1.0f;
};

// Plays a controller's states on the object: curves drive properties of the objects below it,
// clip events call methods on its components, parameters drive transitions. Advanced in the
// frame's Animation phase; Update(0) applies what Play asked for at once.
class Animator final : public scene::Behaviour {
 public:
  const AnimatorController* Controller() const { return controller_; }
  void SetController(const AnimatorController* controller);

  void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
  void Update(float deltaTime);
  bool HasState(int layer, int stateHash) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  // Parameters the controller lacks are ignored: setting one does nothing, reading one gives 0.
  void SetTrigger(int hash);
  void SetTrigger(const std::string& name);
  void ResetTrigger(int hash);
  void ResetTrigger(const std::string& name);
  void SetBool(int hash, bool value);
  void SetInteger(int hash, int value);
  void SetFloat(int hash, float value);
  bool GetBool(int hash) const;
  int GetInteger(int hash) const;
  float GetFloat(int hash) const;
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }

  // Playback speed: every layer advances by deltaTime x speed.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Root motion: after each update the receiver gets the world-space position change the base
  // layer's motion carried the body through (its blend's root speed x time x state speed x
  // playback speed, turned by the object's rotation) and the update's delta time. Without a
  // receiver the body is not moved by its motions.
  using RootMotionReceiver = std::function<void(const glm::vec3& deltaPosition, float deltaTime)>;
  void SetRootMotionReceiver(RootMotionReceiver receiver) { rootMotion_ = std::move(receiver); }
  // The last update's root-motion position change.
  const glm::vec3& DeltaPosition() const { return deltaPosition_; }
  // Where that motion takes the body: its position at the update plus the change.
  const glm::vec3& RootPosition() const { return rootPosition_; }

  // The controller's parameters (none without a controller).
  const std::vector<Parameter>& Parameters() const;
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  // A layer's weight starts at the controller's; 0 for a layer that does not exist.
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  // The clip of the state playing on the layer (none for an empty state).
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

  // Run after every step, with or without a controller.
  PoseBlenders& GetPoseBlenders() { return poseBlenders_; }

  static void DeclareFields(serial::Fields<Animator>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Where a state is in its motion: seconds for a clip, a normalised phase for a blend.
  struct Playhead {
    int state = -1;
    float time = 0.0f;
    float phase = 0.0f;
  };
  struct LayerState {
    Playhead now;
    bool fresh = true;  // events at the start time still due
    int generation = 0;
    float weight = 1.0f;
    int enteredGeneration = -1;  // the generation whose state behaviours heard OnStateEnter
    Playhead fading;             // the state a cross-fade leaves, while it runs
    Playhead left;               // a state left at once this update: its last pose still shows
    float fade = 0.0f;
    float fadeDuration = 0.0f;
    float CurrentWeight() const;
  };
  // Curve targets found once; a copy (an instantiated object) finds its own.
  struct Bindings {
    Bindings() = default;
    Bindings(const Bindings&) {}
    Bindings& operator=(const Bindings&) {
      Clear();
      return *this;
    }
    void Clear() {
      targets.clear();
      held.clear();
    }
    // Per clip, the target of each of its curves (null until found) and the key segment it was
    // sampled at last.
    struct Binding {
      scene::Transform* target = nullptr;
      int key = 0;
    };
    std::unordered_map<const AnimationClip*, std::vector<Binding>> targets;
    // Each target once, checked before a pose is sampled: one that is gone drops every binding.
    std::vector<scene::Ref<scene::Transform>> held;
  };
  void Step(float dt);
  void EnsureLayers();
  void UpdateLayer(int index, float dt);
  const State& StateOf(int layer, int state) const;
  void Advance(const State& s, Playhead& head, float dt) const;
  float NormalizedTime(const State& s, const Playhead& head) const;
  float BlendLength(const State& s) const;
  void SampleMotion(const State& s, const Playhead& head, float weight, Pose& pose);
  void SampleClip(const AnimationClip& clip, float time, float weight, Pose& pose);
  void SamplePose();
  glm::vec3 RootVelocity(const State& s, const Playhead& head) const;
  void FireEvents(int layer, const State& s, float from, float to, bool inclusive);
  bool TryTransition(int layer);
  // Calls the playing state's behaviours: OnStateEnter once per visit, OnStateUpdate after.
  void RunStateBehaviours(int layer);
  float* Value(int hash);
  float ValueOf(int hash) const;
  void Write(int hash, float value);
  bool ConditionHolds(const Condition& c) const;
  float StateSpeed(const State& s) const;
  void ApplyRootMotion(float dt);

  std::string controllerPath_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  const AnimatorController* controller_ = nullptr;
  std::vector<LayerState> layers_;
  std::vector<std::pair<int, float>> values_;
  StateBehaviourInstances behaviours_;
  int updating_ = 0;
  float speed_ = 1.0f;
  RootMotionReceiver rootMotion_;
  glm::vec3 deltaPosition_{0.0f};
  PoseBlenders poseBlenders_;
  glm::vec3 rootPosition_{0.0f};
  Bindings bindings_;
  Pose pose_, layerPose_;
};

// Registers Animator for scenes and prefabs.
void RegisterAnimTypes(serial::TypeRegistry& registry);

}  // namespace engine::anim
