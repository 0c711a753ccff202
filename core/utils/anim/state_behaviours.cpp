/*
 * Implements the animator state behaviours that steer layer weights, remap or smooth float
 * parameters, and pick random variations. The animator calls them on state entry or update, and
 * they communicate by reading and writing its parameters, addressed by hashed name, or its layer
 * weights. Most work from current values alone; the smooth layer fade and the float smoother also
 * carry their progress in fields from one update to the next. RegisterAnimatorStateBehaviours ties
 * each class to its name.
 */
#include "core/utils/anim/state_behaviours.h"

#include <algorithm>

#include "core/utils/anim/animator_extensions.h"
#include "engine/anim/animator.h"
#include "engine/anim/state_behaviour_types.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace {

using engine::anim::Animator;
using engine::anim::AnimatorStateInfo;
using engine::anim::ParameterType;
using engine::anim::StringToHash;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float Now(const Animator& animator) {
  return static_cast<float>(animator.GetWorld().GetTime().TimeSinceStart());
}

bool HasFloat(const Animator& animator, const std::string& name) {
  return AnimatorExtensions::HasParameterOfType(animator, name, ParameterType::Float);
}

float GetFloat(const Animator& animator, const std::string& name) {
  return animator.GetFloat(StringToHash(name));
}

void SetFloat(Animator& animator, const std::string& name, float value) {
  animator.SetFloat(StringToHash(name), value);
}

// A whole number from [min, max], both included.
int DrawInclusive(Animator& animator, int min, int max) {
  // Range leaves out its upper bound, hence the added 1: bounds 0 and 2 call Range(0, 3) and can
  // give 0, 1 or 2.
  return animator.GetWorld().GetRandom().Range(min, max + 1);
}

}  // namespace

void LayerWeightController::OnStateEnter(Animator& animator, const AnimatorStateInfo&,
                                         int layerIndex) {
  // Without the float parameter the layer keeps the weight it has.
  if (HasFloat(animator, parameterName)) {
    animator.SetLayerWeight(layerIndex, GetFloat(animator, parameterName));
  }
}

void LayerWeightController::OnStateUpdate(Animator& animator, const AnimatorStateInfo& info,
                                          int layerIndex) {
  OnStateEnter(animator, info, layerIndex);
}

void LayerWeightSmoothController::OnStateEnter(Animator& animator, const AnimatorStateInfo&,
                                               int layerIndex) {
  if (!HasFloat(animator, parameterName)) {
    engine::scene::LogWarning("Animator does not have a float parameter with the name " +
                              parameterName);
    return;
  }
  const float now = Now(animator);
  // Both clocks start at entry. The target is chosen at once, so a parameter already below
  // targetValue starts fading to 0 without waiting out the threshold.
  startTime = parameterCheckTime = now;
  startWeight = animator.GetLayerWeight(layerIndex);
  currentTargetWeight = GetFloat(animator, parameterName) >= targetValue ? 1.0f : 0.0f;
  isTransitioning = true;
}

void LayerWeightSmoothController::StartFade(Animator& animator, int layerIndex, float target,
                                            float now) {
  // Starting from the present weight avoids a jump when a fade is reversed midway: one turned back
  // at 0.6 goes down from 0.6.
  startWeight = animator.GetLayerWeight(layerIndex);
  startTime = now;
  currentTargetWeight = target;
  isTransitioning = true;
}

void LayerWeightSmoothController::OnStateUpdate(Animator& animator, const AnimatorStateInfo&,
                                                int layerIndex) {
  if (!HasFloat(animator, parameterName)) return;
  const float now = Now(animator);
  if (GetFloat(animator, parameterName) >= targetValue) {
    // Refreshed on each update at or above the target, so the wait below measures unbroken time
    // under it. With a threshold of 0.1 and the last refresh at 5.00, an update at 5.06 still
    // holds the weight and one at 5.12 starts the fade out.
    parameterCheckTime = now;
    // Exact comparison works because the target is only ever set to 0 or 1; it also keeps a
    // running fade from being restarted every frame.
    if (currentTargetWeight != 1.0f) StartFade(animator, layerIndex, 1.0f, now);
  } else if (now - parameterCheckTime >= thresholdDuration && currentTargetWeight != 0.0f) {
    StartFade(animator, layerIndex, 0.0f, now);
  }
  if (!isTransitioning) return;
  // A fade of no length ends at once rather than dividing by zero.
  const float p = duration > 0.0f ? Clamp01((now - startTime) / duration) : 1.0f;
  // From a start of 0.25 towards 1, halfway through gives 0.625.
  animator.SetLayerWeight(layerIndex, startWeight + (currentTargetWeight - startWeight) * p);
  // Once the fade is complete the weight is no longer written until another fade starts.
  if (p >= 1.0f) isTransitioning = false;
}

void NormalizeParameterStateMachineBehaviour::OnStateUpdate(Animator& animator,
                                                            const AnimatorStateInfo&, int) {
  const float input = GetFloat(animator, inputParameterName);
  const float range = maxValue - minValue;
  // With bounds 1 and 20, an input of 10.5 gives t = 0.5 and an output of 0.5; inputs at or below
  // 1 give 1, and those at or above 20 give 0. Equal bounds would divide by zero, so t is 0 and
  // the output 1.
  const float t = range != 0.0f ? Clamp01((input - minValue) / range) : 0.0f;
  SetFloat(animator, outputParameterName, 1.0f - t);
}

void RandomBlendTreeSelector::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  // The upper bound is excluded, so a maxAnimations of 4 draws 0 to 3.
  const int drawn = animator.GetWorld().GetRandom().Range(0, maxAnimations);
  SetFloat(animator, parameter, static_cast<float>(drawn));
}

int RandomIndexSelector::Draw(Animator& animator) {
  const int drawn = DrawInclusive(animator, minIndex, maxIndex);
  // The default is stored in the field itself, so later entries find the name already filled in.
  if (parameter.empty()) parameter = DEFAULT_PARAMETER;
  return drawn;
}

void RandomFloatTransitionSelector::OnStateEnter(Animator& animator, const AnimatorStateInfo&,
                                                 int) {
  // Draw has to run before the parameter name is read, since it may fill that name in.
  const int drawn = Draw(animator);
  SetFloat(animator, parameter, static_cast<float>(drawn));
}

void RandomTransitionSelector::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  // Draw comes first here too, so that the hash is taken from the completed name.
  const int drawn = Draw(animator);
  animator.SetInteger(StringToHash(parameter), drawn);
}

void SmoothFloatBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
  targetSpeed = GetFloat(animator, mainParameter);
  const float dt = animator.GetWorld().GetTime().DeltaTime();
  // No smoothing time follows the target at once (and never divides zero by zero).
  t = speedChangeTime > 0.0f ? dt / speedChangeTime : 1.0f;
  // With a smoothing time of 0.2 and a frame of 0.02, t is 0.1: heading from 0 to 5 gives 0.5,
  // then 0.95. The clamp makes a frame longer than the smoothing time land on the target instead
  // of overshooting it.
  currentSpeed += (targetSpeed - currentSpeed) * Clamp01(t);
  SetFloat(animator, smoothParameter, currentSpeed);
}

void SpeedSyncStateMachineBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&,
                                                  int) {
  // A move speed of 2 and an animation speed of 1.5 write back 3, and the next call reads that 3
  // unless something has set the parameter again.
  SetFloat(animator, moveSpeedParameter,
           GetFloat(animator, moveSpeedParameter) * GetFloat(animator, animationSpeedParameter));
}

void SpeedSyncStateMachineBehaviour::OnStateUpdate(Animator& animator,
                                                   const AnimatorStateInfo& info, int layerIndex) {
  OnStateEnter(animator, info, layerIndex);
}

// RandomIndexSelector is left out because it is only the shared base of the two transition
// selectors and overrides no state callback.
void RegisterAnimatorStateBehaviours(engine::anim::StateBehaviourTypes& types) {
  types.Register<LayerWeightController>("LayerWeightController");
  types.Register<LayerWeightSmoothController>("LayerWeightSmoothController");
  types.Register<NormalizeParameterStateMachineBehaviour>(
      "NormalizeParameterStateMachineBehaviour");
  types.Register<RandomBlendTreeSelector>("RandomBlendTreeSelector");
  types.Register<RandomFloatTransitionSelector>("RandomFloatTransitionSelector");
  types.Register<RandomTransitionSelector>("RandomTransitionSelector");
  types.Register<SmoothFloatBehaviour>("SmoothFloatBehaviour");
  types.Register<SpeedSyncStateMachineBehaviour>("SpeedSyncStateMachineBehaviour");
}
