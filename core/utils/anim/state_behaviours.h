#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/state_machine_behaviour.h"

namespace engine::anim {
class StateBehaviourTypes;
}

// Sets the state's layer weight to a float parameter, on entry and each update.
class LayerWeightController final : public engine::anim::StateMachineBehaviour {
 public:
  std::string parameterName;

  void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                    int layerIndex) override;
  void OnStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                     int layerIndex) override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LayerWeightController, parameterName)

// Fades the state's layer weight to 1 as soon as the parameter reaches the target, and to 0 once
// it has stayed below for the threshold time.
class LayerWeightSmoothController final : public engine::anim::StateMachineBehaviour {
 public:
  std::string parameterName;
  float targetValue = 0.0f;
  float duration = 0.2f;
  float thresholdDuration = 0.1f;
  float startTime = 0.0f;
  float startWeight = 0.0f;
  float currentTargetWeight = 0.0f;
  float parameterCheckTime = 0.0f;
  bool isTransitioning = false;

  void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                    int layerIndex) override;
  void OnStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                     int layerIndex) override;

 private:
  void StartFade(engine::anim::Animator& animator, int layerIndex, float target, float now);
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LayerWeightSmoothController, parameterName,
                                                targetValue, duration, thresholdDuration)

// Writes 1 - t, t being the input's place between the bounds (clamped), to the output.
class NormalizeParameterStateMachineBehaviour final : public engine::anim::StateMachineBehaviour {
 public:
  std::string inputParameterName;
  std::string outputParameterName;
  float minValue = 1.0f;
  float maxValue = 20.0f;

  void OnStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                     int layerIndex) override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NormalizeParameterStateMachineBehaviour,
                                                inputParameterName, outputParameterName, minValue,
                                                maxValue)

// On entry, a float parameter gets a whole number drawn from [0, maxAnimations).
class RandomBlendTreeSelector final : public engine::anim::StateMachineBehaviour {
 public:
  int maxAnimations = 0;
  std::string parameter;

  void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                    int layerIndex) override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomBlendTreeSelector, maxAnimations, parameter)

// On entry, the parameter ("TransitionIndex" when unnamed) gets a number drawn from
// [minIndex, maxIndex]; the two selectors differ only in the parameter's type.
class RandomIndexSelector : public engine::anim::StateMachineBehaviour {
 public:
  static constexpr const char* DEFAULT_PARAMETER = "TransitionIndex";
  std::string parameter;
  int minIndex = 0;
  int maxIndex = 0;

 protected:
  // Draws the index and names the parameter when it was left unnamed.
  int Draw(engine::anim::Animator& animator);
};

// Writes the drawn index as a float.
class RandomFloatTransitionSelector final : public RandomIndexSelector {
 public:
  void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                    int layerIndex) override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomFloatTransitionSelector, parameter, minIndex,
                                                maxIndex)

// Writes the drawn index as an integer.
class RandomTransitionSelector final : public RandomIndexSelector {
 public:
  void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                    int layerIndex) override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomTransitionSelector, parameter, minIndex,
                                                maxIndex)

// Follows a float parameter with exponential smoothing into another; the smoothed value carries
// over between updates and visits of the state.
class SmoothFloatBehaviour final : public engine::anim::StateMachineBehaviour {
 public:
  float speedChangeTime = 0.2f;
  std::string mainParameter;
  std::string smoothParameter;
  float targetSpeed = 0.0f;
  float currentSpeed = 0.0f;
  float t = 0.0f;

  void OnStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                     int layerIndex) override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SmoothFloatBehaviour, speedChangeTime,
                                                mainParameter, smoothParameter)

// Multiplies the move speed parameter by the animation speed parameter, on entry and each update;
// the product compounds unless the move speed is written afresh in between.
class SpeedSyncStateMachineBehaviour final : public engine::anim::StateMachineBehaviour {
 public:
  std::string moveSpeedParameter = "MoveSpeed";
  std::string animationSpeedParameter = "AnimSpeed";

  void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                    int layerIndex) override;
  void OnStateUpdate(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                     int layerIndex) override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpeedSyncStateMachineBehaviour, moveSpeedParameter,
                                                animationSpeedParameter)

// Lets controller files name the eight behaviours above.
void RegisterAnimatorStateBehaviours(engine::anim::StateBehaviourTypes& types);
