#pragma once

#include <string_view>

#include "engine/anim/animator_controller.h"

namespace engine::anim {
class Animator;
}

namespace AnimatorExtensions {

// True when the animator has a parameter of exactly that name (ordinal) and type.
bool HasParameterOfType(const engine::anim::Animator& animator, std::string_view name,
                        engine::anim::ParameterType type);

}  // namespace AnimatorExtensions

namespace SmoothAnimatorExtensions {

bool HasParameterOfParameterType(const engine::anim::Animator& animator, std::string_view name,
                                 engine::anim::ParameterType type);

}  // namespace SmoothAnimatorExtensions

// Animator members of the game's shared extension functions.
namespace Extensions {

// True when a clip playing on the layer has that name, ignoring case.
bool IsAnimationClipCurrentlyPlaying(const engine::anim::Animator& animator,
                                     std::string_view animClipName, int layerIndex);
// Plays the state, then updates by zero time so its pose applies at once.
void PlayAnimationAndUpdateAnimator(engine::anim::Animator& animator, int stateNameHash);
void DisableAnimator(engine::anim::Animator& animator);

}  // namespace Extensions
