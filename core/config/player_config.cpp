/*
 * Fills the size level table from minimum and maximum ranges. The table function walks the levels
 * with t running from 0 to 1 and sends each range through the interpolation, which mixes straight
 * and geometric growth.
 */
#include "core/config/player_config.h"

#include <algorithm>
#include <cmath>

namespace tarnwell::core::configs {

float PlayerConfig::GetInterpolatedValue(float x, float xMin, float xMax, float yMin, float yMax,
                                         float factor) {
  const float t = xMax == xMin ? 0.0f : (x - xMin) / (xMax - xMin);
  const float straight = yMin + (yMax - yMin) * std::clamp(t, 0.0f, 1.0f);
  // Geometric growth needs both ends strictly of one sign; otherwise only the straight blend has
  // a meaning.
  const bool oneSign = (yMin > 0 && yMax > 0) || (yMin < 0 && yMax < 0);
  if (!oneSign) return straight;
  // From 1 to 30 at t 0.5 this gives about 5.48 against 15.5 for the straight blend. Two negative
  // ends work as well, since their ratio is positive: -2 to -50 gives -10.
  const float exponential = yMin * std::exp(t * std::log(yMax / yMin));
  return straight + std::clamp(factor, 0.0f, 1.0f) * (exponential - straight);
}

void PlayerConfig::CalculateAnimationCurves(
    int steps, float factor, const std::function<void(const std::string&)>& logError) {
  if (steps < 0 || static_cast<std::size_t>(steps) != SizeData.size()) {
    if (logError) logError("SizeData array length mismatch.");
    return;
  }
  debugCurve = AnimationCurve();
  for (int i = 0; i < steps; ++i) {
    // A single level takes the minimum values, which avoids dividing by zero; five levels get 0,
    // 0.25, 0.5, 0.75 and 1.
    const float t = steps == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps - 1);
    const auto blend = [&](float min, float max) {
      return GetInterpolatedValue(t, 0, 1, min, max, factor);
    };
    debugCurve.AddKey(t, blend(0.1f, 10));
    // RequiredScore, DebugColor, SkinState and the camera's x offset keep their loaded values.
    auto& entry = SizeData[static_cast<std::size_t>(i)];
    entry.AnimatorSpeed = blend(speedMin, speedMax);
    entry.PanicRadius = blend(panicRadiusMin, panicRadiusMax);
    entry.Mass = blend(massMin, massMax);
    entry.Size = blend(sizeMin, sizeMax);
    entry.DestructionRadius = blend(destructionRadiusMin, destructionRadiusMax);
    entry.CollisionDamage = blend(collisionDamageMin, collisionDamageMax);
    entry.CameraOffset.y = blend(cameraMin.y, cameraMax.y);
    entry.CameraOffset.z = blend(cameraMin.z, cameraMax.z);
  }
}

}  // namespace tarnwell::core::configs
