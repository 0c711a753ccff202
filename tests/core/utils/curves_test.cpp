/*
 * Checks the numeric helpers with values small enough to work out by hand: keyed curves, a clamped
 * ramp, a blend of two curves and a PID controller. The curve, ramp and blend cases probe inside
 * the range, outside it and at zero width. The PID cases depend on call order, because each Update
 * leaves state for the next.
 */
#include <gtest/gtest.h>

#include "core/utils/controllers/pid.h"
#include "core/utils/curves/animation_curve.h"
#include "core/utils/curves/double_curve_evaulator.h"
#include "core/utils/curves/linear_evaluator.h"

namespace {

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(linear.Evaluate(-5), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(5), 4);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);

  AnimationCurve built;
  built.AddKey(1, 10);
  // The returned index is where the key landed: time 0 sorts before time 1, so it is 0.
  EXPECT_EQ(built.AddKey(0, 0), 0);  // kept in time order
  EXPECT_FLOAT_EQ(built.Evaluate(1), 10);

  const nlohmann::json j = linear;
  EXPECT_FLOAT_EQ(j.get<AnimationCurve>().Evaluate(1), 2);
}

TEST(LinearEvaluator, RampAndClampValues) {
  // Input 0 to 10 maps to 1 to 3, so 5 gives 2; below the range the result is -1, above it 9.
  const LinearEvaluator ramp{0, 10, 1, 3, -1, 9};
  EXPECT_FLOAT_EQ(ramp.Evaluate(5), 2);
  EXPECT_FLOAT_EQ(ramp.Evaluate(-0.1f), -1);
  EXPECT_FLOAT_EQ(ramp.Evaluate(10.1f), 9);
  // With a zero-width range the point itself yields the start value, with no division by zero.
  const LinearEvaluator point{2, 2, 1, 3, -1, 9};
  EXPECT_FLOAT_EQ(point.Evaluate(2), 1);
  EXPECT_FLOAT_EQ(point.Evaluate(1.9f), -1);
  EXPECT_FLOAT_EQ(point.Evaluate(2.1f), 9);
}

TEST(DoubleCurveEvaulator, BlendsTheTwoCurvesByTheSecondValue) {
  const DoubleCurveEvaulator e(AnimationCurve::Constant(0, 1, 1), AnimationCurve::Constant(0, 1, 3),
                               10, 20);
  // Weight (15 - 10) / (20 - 10) = 0.5 lies halfway between 1 and 3.
  EXPECT_FLOAT_EQ(e.Evaulate(0.5f, 15), 2);
  EXPECT_FLOAT_EQ(e.Evaulate(0.5f, 0), 1);
  EXPECT_FLOAT_EQ(e.Evaulate(0.5f, 99), 3);
  const DoubleCurveEvaulator same(AnimationCurve::Constant(0, 1, 1),
                                  AnimationCurve::Constant(0, 1, 3), 5, 5);
  EXPECT_FLOAT_EQ(same.Evaulate(0.5f, 5), 1);
  EXPECT_FLOAT_EQ(DoubleCurveEvaulator::Neutral().Evaulate(0.3f, 0.7f), 1);
}

TEST(PID, FirstUpdateKicksAndLimitKeepsTheRawOutput) {
  PID pid(1, 0, 2);
  EXPECT_FLOAT_EQ(pid.Update(3, 0.5f), 3 + 2 * 3 / 0.5f);  // previous error counts as 0
  PID limited(4, 0, 0);
  limited.MaxAbsValue = 5;
  // The raw result 4 * -3 = -12 is returned as -5, while Output() keeps -12, even after Reset.
  EXPECT_FLOAT_EQ(limited.Update(-3, 0.1f), -5);
  EXPECT_FLOAT_EQ(limited.Output(), -12);
  limited.Reset();
  EXPECT_EQ(limited.PrevError(), 0);
  EXPECT_FLOAT_EQ(limited.Output(), -12);
}

TEST(PID, ChangingKiClearsTheIntegral) {
  PID pid(0, 1, 0);
  pid.Update(2, 1);
  pid.Update(2, 1);
  EXPECT_FLOAT_EQ(pid.Integral(), 4);
  // Setting the same gain keeps the integral; only a changed value clears it.
  pid.Ki(1);
  EXPECT_FLOAT_EQ(pid.Integral(), 4);
  pid.Ki(0.5f);
  EXPECT_EQ(pid.Integral(), 0);
  EXPECT_FLOAT_EQ(pid.Update(2, 1), 0.5f * 2);  // the integral itself is never limited
}

}  // namespace
