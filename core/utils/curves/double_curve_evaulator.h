/*
 * Gives DoubleCurveEvaulator JSON conversion; its curves use the converters from
 * animation_curve.h, and keys absent on reading take default values.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "core/utils/curves/animation_curve.h"
#include "engine/scene/double_curve_evaulator.h"

using engine::scene::DoubleCurveEvaulator;

namespace engine::scene {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DoubleCurveEvaulator, minEvaulatonCurve,
                                                maxEvaulatonCurve, minValue, maxValue)

}  // namespace engine::scene
