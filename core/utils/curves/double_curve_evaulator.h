#pragma once

#include <nlohmann/json.hpp>

#include "core/utils/curves/animation_curve.h"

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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DoubleCurveEvaulator, minEvaulatonCurve,
                                                maxEvaulatonCurve, minValue, maxValue)
