/*
 * Answers questions about an animator's parameters and playing clips, and adds small helpers to
 * start a state or switch the animator off. The queries scan the lists the animator returns and
 * keep nothing between calls.
 */
#include "core/utils/anim/animator_extensions.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/animator.h"

namespace AnimatorExtensions {

// A parameter with the right name but another type counts as missing, so a Float query does not
// match an Integer.
bool HasParameterOfType(const engine::anim::Animator& animator, std::string_view name,
                        engine::anim::ParameterType type) {
  const auto& parameters = animator.Parameters();
  return std::any_of(parameters.begin(), parameters.end(), [&](const engine::anim::Parameter& p) {
    return p.name == name && p.type == type;
  });
}

}  // namespace AnimatorExtensions

namespace SmoothAnimatorExtensions {

bool HasParameterOfParameterType(const engine::anim::Animator& animator, std::string_view name,
                                 engine::anim::ParameterType type) {
  return AnimatorExtensions::HasParameterOfType(animator, name, type);
}

}  // namespace SmoothAnimatorExtensions

namespace Extensions {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from b as a has; the
  // casts keep negative chars out of tolower, where they are undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool IsAnimationClipCurrentlyPlaying(const engine::anim::Animator& animator,
                                     std::string_view animClipName, int layerIndex) {
  const auto clips = animator.GetCurrentAnimatorClipInfo(layerIndex);
  // A layer with no current clips gives false.
  return std::any_of(clips.begin(), clips.end(), [&](const engine::anim::AnimatorClipInfo& c) {
    return EqualsIgnoreCase(c.clipName, animClipName);
  });
}

void PlayAnimationAndUpdateAnimator(engine::anim::Animator& animator, int stateNameHash) {
  animator.Play(stateNameHash);
  animator.Update(0.0f);
}

void DisableAnimator(engine::anim::Animator& animator) {
  animator.SetEnabled(false);
}

}  // namespace Extensions
