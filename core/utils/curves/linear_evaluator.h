#pragma once

#include <nlohmann/json.hpp>

// A clamped linear ramp from LeftValue at MinTime to RightValue at MaxTime, with separate
// values outside that range.
struct LinearEvaluator {
  float MinTime = 0;
  float MaxTime = 0;
  float LeftValue = 0;
  float RightValue = 0;
  float LeftClampValue = 0;
  float RightClampValue = 0;

  float Evaluate(float time) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LinearEvaluator, MinTime, MaxTime, LeftValue,
                                                RightValue, LeftClampValue, RightClampValue)
