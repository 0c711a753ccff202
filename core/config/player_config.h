#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/utils/curves/animation_curve.h"
#include "engine/render/color_json.h"
#include "engine/serial/config_asset.h"

namespace tarnwell::core::configs {

// The monster's figures at one size level.
struct SizeData {
  int RequiredScore = 0;
  float Size = 2.2f;
  float DestructionRadius = 1;
  float CollisionDamage = 1;
  float PanicRadius = 1;
  float Mass = 1;
  glm::vec3 CameraOffset{0, 0, 0};
  float AnimatorSpeed = 0;
  engine::render::Color DebugColor{0, 0, 0, 0};
  int SkinState = 0;
};

struct PlayerConfig {
  float ActRadius = 0;
  float ScoreToMoneyMultiplier = 1;
  bool DebugSize = false;
  AnimationCurve debugCurve;
  float exponentialFactor = 1;
  float sizeMin = 1;
  float sizeMax = 30;
  float speedMin = 0.33f;
  float speedMax = 1;
  float massMin = 60;
  float massMax = 5000;
  float destructionRadiusMin = 0.3f;
  float destructionRadiusMax = 2;
  float panicRadiusMin = 1;
  float panicRadiusMax = 10;
  float collisionDamageMin = 26;
  float collisionDamageMax = 100;
  glm::vec3 cameraMin{0, 1, -2};
  glm::vec3 cameraMax{0, 6, -50};
  std::vector<configs::SizeData> SizeData;
  float arrowSizeRequirement = 10;
  float arrowTargetSizeThreshold = 0.1f;

  // Refills the size table from the ranges: `steps` entries, blended by `factor` between straight
  // (0) and geometric (1) growth. A table of another length is left alone and the mismatch is
  // reported to `logError`.
  void CalculateAnimationCurves(int steps, float factor,
                                const std::function<void(const std::string&)>& logError);

  // The blend at x in [xMin, xMax] between yMin and yMax. A range of one point gives t = 0, and
  // where the y range is not all of one sign (no geometric growth exists) the straight blend.
  static float GetInterpolatedValue(float x, float xMin, float xMax, float yMin, float yMax,
                                    float factor);
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SizeData, RequiredScore, Size, DestructionRadius,
                                                CollisionDamage, PanicRadius, Mass, CameraOffset,
                                                AnimatorSpeed, DebugColor, SkinState)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerConfig, ActRadius, ScoreToMoneyMultiplier,
                                                DebugSize, debugCurve, exponentialFactor, sizeMin,
                                                sizeMax, speedMin, speedMax, massMin, massMax,
                                                destructionRadiusMin, destructionRadiusMax,
                                                panicRadiusMin, panicRadiusMax, collisionDamageMin,
                                                collisionDamageMax, cameraMin, cameraMax, SizeData,
                                                arrowSizeRequirement, arrowTargetSizeThreshold)

}  // namespace tarnwell::core::configs
