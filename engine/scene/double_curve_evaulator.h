#pragma once

#include "engine/scene/animation_curve.h"

namespace engine::scene {

// Blends between two curves by where a second value lies in [minValue, maxValue].
class DoubleCurveEvaulator {
 public:
  AnimationCurve minEvaulatonCurve;
  AnimationCurve maxEvaulatonCurve;
  float minValue = 0;
  float maxValue = 0;

  DoubleCurveEvaulator() = default;
  DoubleCurveEvaulator(AnimationCurve minCurve, AnimationCurve maxCurve, float minValue,
                       float maxValue);

  // The neutral evaluator: both curves 1 over [0, 1], blend range 0 to 1.
  static DoubleCurveEvaulator Neutral();

  float Evaulate(float evaulationValue, float lerpValue) const;
};

}  // namespace engine::scene
