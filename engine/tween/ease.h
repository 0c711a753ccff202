#pragma once

namespace engine::tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
};

// What a tween eases with when it is given nothing else.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of t in [0, 1].
float Evaluate(Ease ease, float t);

// "OutQuad" and friends; throws std::runtime_error naming an unknown ease.
Ease EaseFromName(const char* name);

}  // namespace engine::tween
