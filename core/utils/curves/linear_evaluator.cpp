/*
 * Returns a clamp value outside the range and interpolates within it; when both bounds coincide,
 * that time gives LeftValue.
 */
#include "core/utils/curves/linear_evaluator.h"

#include <algorithm>

float LinearEvaluator::Evaluate(float time) const {
  if (time < MinTime) return LeftClampValue;
  if (time > MaxTime) return RightClampValue;
  const float t =
      MinTime == MaxTime ? 0.0f : std::clamp((time - MinTime) / (MaxTime - MinTime), 0.0f, 1.0f);
  return LeftValue + (RightValue - LeftValue) * t;
}
