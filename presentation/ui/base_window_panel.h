#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::anim {
class Animator;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::ui_system {

// A panel inside a window with its own "Show" and "Hide" states; its "Hide" clip is expected to
// end with a call of Disable.
class BaseWindowPanel : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  static int ShowAnimationHash();
  static int HideAnimationHash();

  bool IsActive() const;
  void SetIsActive(bool active);
  void Show();
  void Hide(bool skipAnimation);
  void Disable();
  void PlayAnimation(int animationHash);

  virtual void Initialize() {}
  virtual void Dispose() {}

  bool InvokeMethod(std::string_view method, const std::string& argument) override;
  static void DeclareFields(engine::serial::Fields<BaseWindowPanel>& fields);

 protected:
  void Awake() override { Initialize(); }
  void OnDestroy() override { Dispose(); }

 private:
  engine::scene::Ref<engine::anim::Animator> animator_;
};

}  // namespace tarnwell::ui_system
