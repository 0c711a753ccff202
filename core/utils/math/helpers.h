#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_data.h"
#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
class World;
}  // namespace engine::scene
namespace engine::render {
class Camera;
}

// Stateless geometry helpers of the game's shared code. Angles are in degrees; rotations from
// Euler angles apply z, then x, then y.
namespace Helpers {

inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;

// The world's main camera, kept between calls and looked up again once it is gone.
engine::scene::Ref<engine::render::Camera> MainCamera(const engine::scene::World& world);

float ScaleCameraFovByCurrentAspect(float referenceFov, float referenceAspect, float currentAspect);

// True when two 2D segments intersect; touching end points count, parallel or collinear
// segments never do.
bool IsLineIntersects(glm::vec2 line1Start, glm::vec2 line1End, glm::vec2 line2Start,
                      glm::vec2 line2End);
// True when the segment crosses an edge of the axis-aligned rectangle (a segment wholly inside
// crosses none).
bool IsRectIntersectsWithLine(glm::vec2 rectCenter, glm::vec2 rectSize, glm::vec2 lineStart,
                              glm::vec2 lineEnd);
// Where the point's projection lies along the line: 0 at the start, 1 at the end, not clamped.
float GetNormalizedTOfPointOnLineProjection2D(glm::vec2 lineStart, glm::vec2 lineEnd,
                                              glm::vec2 point);
// The projected point; the start for a line shorter than 1e-5.
glm::vec2 GetPointOnLineProjection2D(glm::vec2 lineStart, glm::vec2 lineEnd, glm::vec2 point);

glm::vec3 RotatePointAroundPivot(glm::vec3 point, glm::vec3 pivot, glm::vec3 angles);

// Launch velocity at `angle` degrees of elevation (strictly between 0 and 90) that lands on the
// target's ground point under the physics gravity; the target's height is ignored.
glm::vec3 CalculateBallisticVelocity(glm::vec3 startPosition, glm::vec3 targetPoint, float angle);

// Launch velocities for a fixed speed under `gravity` (a positive magnitude). Returns how many
// arcs reach the target (0, 1 or 2); s0 is the flatter one, s1 the lobbed one.
int SolveBallisticArc(glm::vec3 startPosition, float projectileSpeed, glm::vec3 targetPosition,
                      float gravity, glm::vec3& s0, glm::vec3& s1);

// The position of `value` along a to b, projected, not clamped.
float InverseVector3Lerp(glm::vec3 a, glm::vec3 b, glm::vec3 value);

// A box of `boundsTransform`'s local space as an axis-aligned box of `targetTransform`'s.
engine::render::Bounds GetBoundsInLocaleSpaceOfTransform(
    const engine::render::Bounds& bounds, const engine::scene::Transform& boundsTransform,
    const engine::scene::Transform& targetTransform);
// A world box as an axis-aligned box of `targetTransform`'s local space.
engine::render::Bounds GetBoundsInLocaleSpaceOfTransform(
    const engine::render::Bounds& worldSpaceBounds,
    const engine::scene::Transform& targetTransform);
engine::render::Bounds ScaleBounds(const engine::render::Bounds& bounds, glm::vec3 scale);
// Sets the local scale and moves the local position away from (or toward) `pivot`, a point of the
// parent's space, by the ratio of the new to the old x scale (which must not be 0).
void ScaleTransformAroundPivot(engine::scene::Transform& target, glm::vec3 pivot,
                               glm::vec3 newScale);

}  // namespace Helpers
