/*
 * Geometry for cameras, 2D segments, projectile launches and bounding boxes. Results come from the
 * arguments, except that MainCamera keeps a static reference between calls and
 * CalculateBallisticVelocity reads the physics gravity. The rectangle test builds on the segment
 * test, the projected point on the normalised t, and both bounds conversions on EncloseCorners, to
 * which they pass different point conversions.
 */
#include "core/utils/math/helpers.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Helpers {
namespace {

float Cross(glm::vec2 u, glm::vec2 v) {
  return u.x * v.y - u.y * v.x;
}

// Grows a box from its converted centre to take in each converted corner, in a fixed order.
template <class Convert>
engine::render::Bounds EncloseCorners(const engine::render::Bounds& bounds, Convert convert) {
  const glm::vec3 c = bounds.Center;
  const glm::vec3 e = bounds.Extents;
  // The converted centre lies inside the converted box, so it is a seed that can't widen the
  // result; starting from zero would pull the origin in.
  glm::vec3 lo = convert(c);
  glm::vec3 hi = lo;
  const float sx[] = {1, -1, 1, -1, 1, -1, 1, -1};
  const float sy[] = {1, 1, 1, 1, -1, -1, -1, -1};
  const float sz[] = {1, 1, -1, -1, 1, 1, -1, -1};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p = convert(c + glm::vec3(sx[i] * e.x, sy[i] * e.y, sz[i] * e.z));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return engine::render::Bounds::FromMinMax(lo, hi);
}

}  // namespace

engine::scene::Ref<engine::render::Camera> MainCamera(const engine::scene::World& world) {
  static engine::scene::Ref<engine::render::Camera> m_MainCamera;
  // The world is compared as well, so a camera cached for one world is not returned for another.
  // While the cached camera lives, Camera::Main is not asked again.
  if (!m_MainCamera || &m_MainCamera->GetWorld() != &world) {
    m_MainCamera = engine::render::Camera::Main(world);
  }
  return m_MainCamera;
}

float ScaleCameraFovByCurrentAspect(float referenceFov, float referenceAspect,
                                    float currentAspect) {
  // Scales linearly with the aspect: a field of view of 60 at reference aspect 1.5 becomes 80 at
  // aspect 2.
  return currentAspect / referenceAspect * referenceFov;
}

bool IsLineIntersects(glm::vec2 line1Start, glm::vec2 line1End, glm::vec2 line2Start,
                      glm::vec2 line2End) {
  const float d = Cross(line1End - line1Start, line2End - line2Start);
  const float ua = ((line1Start.y - line2Start.y) * (line2End.x - line2Start.x) -
                    (line1Start.x - line2Start.x) * (line2End.y - line2Start.y)) /
                   d;
  const float ub = ((line1End.x - line1Start.x) * (line1Start.y - line2Start.y) -
                    (line1End.y - line1Start.y) * (line1Start.x - line2Start.x)) /
                   d;
  // A zero d gives no finite ratio, so parallel segments fail every comparison.
  return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1;
}

bool IsRectIntersectsWithLine(glm::vec2 rectCenter, glm::vec2 rectSize, glm::vec2 lineStart,
                              glm::vec2 lineEnd) {
  const glm::vec2 min = rectCenter - rectSize / 2.0f;
  const glm::vec2 max = rectCenter + rectSize / 2.0f;
  return IsLineIntersects(lineStart, lineEnd, {min.x, min.y}, {min.x, max.y}) ||
         IsLineIntersects(lineStart, lineEnd, {min.x, max.y}, {max.x, max.y}) ||
         IsLineIntersects(lineStart, lineEnd, {max.x, max.y}, {max.x, min.y}) ||
         IsLineIntersects(lineStart, lineEnd, {max.x, min.y}, {min.x, min.y});
}

float GetNormalizedTOfPointOnLineProjection2D(glm::vec2 lineStart, glm::vec2 lineEnd,
                                              glm::vec2 point) {
  const glm::vec2 d = lineEnd - lineStart;
  const glm::vec2 p = point - lineStart;
  const float c = std::sqrt(glm::dot(d, d) * glm::dot(p, p));
  float theta = 0;
  // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp. When the
  // point is the line's start, c is 0, theta stays 0 and the zero length of p makes the result 0.
  if (c >= 1e-15f) theta = std::acos(std::clamp(glm::dot(d, p) / c, -1.0f, 1.0f)) * Rad2Deg;
  // sin(90 - theta) equals cos(theta), so this is the projected length over the line's length. For
  // the line (0,0)-(4,0) and the point (1,1): 1.414 * 0.707 / 4 = 0.25.
  return glm::length(p) * std::sin((90.0f - theta) * Deg2Rad) / glm::length(d);
}

glm::vec2 GetPointOnLineProjection2D(glm::vec2 lineStart, glm::vec2 lineEnd, glm::vec2 point) {
  // The helper divides by the line's length, so a degenerate line has to be turned away before the
  // call.
  if (glm::length(lineEnd - lineStart) < 1e-5f) return lineStart;
  const float t = GetNormalizedTOfPointOnLineProjection2D(lineStart, lineEnd, point);
  return lineStart + t * (lineEnd - lineStart);
}

glm::vec3 RotatePointAroundPivot(glm::vec3 point, glm::vec3 pivot, glm::vec3 angles) {
  return pivot + engine::scene::EulerToQuat(angles) * (point - pivot);
}

glm::vec3 CalculateBallisticVelocity(glm::vec3 startPosition, glm::vec3 targetPoint, float angle) {
  const glm::vec3 offset = targetPoint - startPosition;
  const float range = glm::length(glm::vec3(offset.x, 0, offset.z));
  // Raising the horizontal offset by range * tan(angle) tilts it to the wanted elevation; offset.y
  // is left out.
  const glm::vec3 direction(offset.x, range * std::tan(angle * Deg2Rad), offset.z);
  // A target straight above or below has no range, so there is no direction to normalise and the
  // velocity is zero.
  if (glm::length(direction) < 1e-5f) return glm::vec3(0);
  const float g = std::fabs(engine::physics::Physics::Gravity().y);
  // The level-ground range formula, range = speed² * sin(2 * angle) / g, solved for speed: range
  // 10, g 10 and 45 degrees give 10.
  const float speed = std::sqrt(range * g / std::sin(2 * angle * Deg2Rad));
  return speed * glm::normalize(direction);
}

int SolveBallisticArc(glm::vec3 startPosition, float projectileSpeed, glm::vec3 targetPosition,
                      float gravity, glm::vec3& s0, glm::vec3& s1) {
  s0 = glm::vec3(0);
  s1 = glm::vec3(0);
  const glm::vec3 diff = targetPosition - startPosition;
  const glm::vec3 ground(diff.x, 0, diff.z);
  const float v = projectileSpeed;
  const float v2 = v * v;
  const float x = glm::length(ground);
  const float y = diff.y;
  const float g = gravity;
  // The discriminant of the quadratic in the launch angle's tangent; below zero the target is out
  // of reach. With speed 10, gravity 10 and a level target at 6, it is 10000 - 3600 = 6400, so the
  // tangents are 20/60 and 180/60.
  const float root = v2 * v2 - g * (g * x * x + 2 * y * v2);
  if (root < 0) return 0;
  const float sqrtRoot = std::sqrt(root);
  // Using atan2 instead of a division allows x to be 0: a reachable target straight overhead gives
  // 90 degrees for both angles, hence one arc.
  const float low = std::atan2(v2 - sqrtRoot, g * x);
  const float high = std::atan2(v2 + sqrtRoot, g * x);
  const glm::vec3 groundDir = x > 1e-5f ? ground / x : glm::vec3(0);
  const glm::vec3 up(0, 1, 0);
  s0 = groundDir * std::cos(low) * v + up * std::sin(low) * v;
  if (low == high) return 1;
  s1 = groundDir * std::cos(high) * v + up * std::sin(high) * v;
  return 2;
}

float InverseVector3Lerp(glm::vec3 a, glm::vec3 b, glm::vec3 value) {
  const glm::vec3 ab = b - a;
  // Requires a and b to differ, since the divisor is their squared distance. For a at the origin,
  // b (4, 0, 0) and value (1, 5, 0) the result is 4 / 16 = 0.25.
  return glm::dot(value - a, ab) / glm::dot(ab, ab);
}

engine::render::Bounds GetBoundsInLocaleSpaceOfTransform(
    const engine::render::Bounds& bounds, const engine::scene::Transform& boundsTransform,
    const engine::scene::Transform& targetTransform) {
  return EncloseCorners(bounds, [&](const glm::vec3& p) {
    return targetTransform.InverseTransformPoint(boundsTransform.TransformPoint(p));
  });
}

engine::render::Bounds GetBoundsInLocaleSpaceOfTransform(
    const engine::render::Bounds& worldSpaceBounds,
    const engine::scene::Transform& targetTransform) {
  return EncloseCorners(worldSpaceBounds, [&](const glm::vec3& p) {
    return targetTransform.InverseTransformPoint(p);
  });
}

engine::render::Bounds ScaleBounds(const engine::render::Bounds& bounds, glm::vec3 scale) {
  return {bounds.Center * scale, bounds.Extents * scale};
}

void ScaleTransformAroundPivot(engine::scene::Transform& target, glm::vec3 pivot,
                               glm::vec3 newScale) {
  // Must be computed before SetLocalScale replaces the old scale. With the pivot at 0, going from
  // scale 1 to 3 moves a position of 2 to 6.
  const float ratio = newScale.x / target.LocalScale().x;
  const glm::vec3 position = target.LocalPosition();
  target.SetLocalScale(newScale);
  target.SetLocalPosition(pivot + (position - pivot) * ratio);
}

}  // namespace Helpers
