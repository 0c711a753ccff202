/*
 * Overwrites world rotation in LateUpdate, so turns made in Update do not last; FreezeRotation's
 * Start replaces any preset initialRotation.
 */
#include "core/utils/behaviours/rotation_locks.h"

#include "engine/scene/transform.h"

namespace tarnwell::core {

void NoRotation::LateUpdate() {
  GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace tarnwell::core

void FreezeRotation::Start() {
  initialRotation = GetTransform().Rotation();
}

void FreezeRotation::LateUpdate() {
  GetTransform().SetRotation(initialRotation);
}
