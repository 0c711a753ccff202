/*
 * Sets the disposed flag before asking the engine to destroy anything, so a repeated or nested
 * Dispose stops at the first check.
 */
#include "core/base/disposable_mono_behaviour.h"

#include "engine/scene/game_object.h"

namespace quillast::base {

void DisposableMonoBehaviour::Dispose() {
  if (hasDisposed_) return;
  hasDisposed_ = true;
  if (IsOwnerOfGameObject) {
    engine::scene::Object::Destroy(engine::scene::Ref<engine::scene::Object>(&GetGameObject()));
  } else {
    engine::scene::Object::Destroy(engine::scene::Ref<engine::scene::Object>(this));
  }
}

}  // namespace quillast::base
