/*
 * Turns tween progress into an eased value and finds curves by name. Just the accelerating shapes
 * and one bounce are written out; Evaluate mirrors the former for their Out variants and joins two
 * halves through InOut for the InOut ones. It settles the ends itself before choosing a curve.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>

namespace engine::tween {

namespace {

constexpr float kBack = 1.70158f;

// Four parabolas joined end to end. The first reaches 1 at t = 1 / d, as n equals d * d; the later
// ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// With InQuad, t = 0.75 gives 1 - 0.25 * 0.5 = 0.875, the mirror of 0.125 at t = 0.25.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InQuad(float t) {
  return t * t;
}
float InCubic(float t) {
  return t * t * t;
}
float InQuart(float t) {
  return t * t * t * t;
}
float InSine(float t) {
  return 1.0f - std::cos(t * std::numbers::pi_v<float> * 0.5f);
}
// Dips below zero before rising: t = 0.5 gives about -0.088, so eased values are not confined to
// 0..1.
float InBack(float t) {
  return t * t * ((kBack + 1.0f) * t - kBack);
}

struct Named {
  const char* name;
  Ease ease;
};
// An ease missing here cannot be found by name, and matching is case-sensitive.
constexpr Named kNames[] = {
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"OutBounce", Ease::OutBounce},
};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Exact ends keep rounding from leaving a finished tween slightly off its end value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return 1.0f - InSine(1.0f - t);
    case Ease::InOutSine:
      return InOut(t, InSine);
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return 1.0f - InQuad(1.0f - t);
    case Ease::InOutQuad:
      return InOut(t, InQuad);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return 1.0f - InCubic(1.0f - t);
    case Ease::InOutCubic:
      return InOut(t, InCubic);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return 1.0f - InQuart(1.0f - t);
    case Ease::InOutQuart:
      return InOut(t, InQuart);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return 1.0f - InBack(1.0f - t);
    case Ease::InOutBack:
      return InOut(t, InBack);
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

Ease EaseFromName(const char* name) {
  for (const Named& n : kNames) {
    if (std::strcmp(n.name, name) == 0) return n.ease;
  }
  throw std::runtime_error(std::string("unknown ease '") + name + "'");
}

}  // namespace engine::tween
