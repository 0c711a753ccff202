#pragma once

#include "engine/scene/component.h"

namespace quillast::base {

// A scene component that can be disposed once: it then destroys its whole object, or only
// itself when it does not own the object.
class DisposableMonoBehaviour : public engine::scene::Behaviour {
 public:
  bool IsOwnerOfGameObject = true;

  bool HasDisposed() const { return hasDisposed_; }
  // A second call does nothing.
  void Dispose();

 protected:
  void OnDestroy() override { hasDisposed_ = true; }

 private:
  bool hasDisposed_ = false;
};

}  // namespace quillast::base
