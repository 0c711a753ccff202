/*
 * Evaluates two curves at the same input and mixes the results, weighted by where a second value
 * falls in a range.
 */
#include "engine/scene/double_curve_evaulator.h"

#include <algorithm>
#include <utility>

namespace engine::scene {

DoubleCurveEvaulator::DoubleCurveEvaulator(AnimationCurve minCurve, AnimationCurve maxCurve,
                                           float minValue, float maxValue)
    : minEvaulatonCurve(std::move(minCurve)),
      maxEvaulatonCurve(std::move(maxCurve)),
      minValue(minValue),
      maxValue(maxValue) {}

DoubleCurveEvaulator DoubleCurveEvaulator::Neutral() {
  return DoubleCurveEvaulator(AnimationCurve::Constant(0, 1, 1), AnimationCurve::Constant(0, 1, 1),
                              0, 1);
}

float DoubleCurveEvaulator::Evaulate(float evaulationValue, float lerpValue) const {
  // Equal bounds would divide by zero, so the weight is 0 and the minimum curve alone counts. With
  // bounds 2 and 6, a lerpValue of 3 gives 0.25 and 10 is clamped to 1.
  const float t = minValue == maxValue
                      ? 0.0f
                      : std::clamp((lerpValue - minValue) / (maxValue - minValue), 0.0f, 1.0f);
  const float a = minEvaulatonCurve.Evaluate(evaulationValue);
  const float b = maxEvaulatonCurve.Evaluate(evaulationValue);
  return a + (b - a) * t;
}

}  // namespace engine::scene
