#pragma once

#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class CanvasGroup;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ui::elements {

// A button that plays its "Click" state and fires onClick when the clip's end event calls
// OnClickAnimationCompletedCallbeck; clicks during the animation are ignored.
class AnimatedButton final : public engine::scene::Behaviour,
                             public engine::ui::PointerClickHandler,
                             public engine::ui::MethodTarget {
 public:
  engine::ui::UIEvent<> onClick;

  bool IsInteractable();
  bool IsBlocked() const { return block_; }
  bool IsSoundOnClick() const { return isSoundOnClick_; }
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnClickAnimationCompletedCallbeck();
  bool InvokeMethod(std::string_view method, const std::string& argument) override;

  static void DeclareFields(engine::serial::Fields<AnimatedButton>& fields);

 protected:
  void OnDisable() override { block_ = false; }

 private:
  engine::scene::Ref<engine::anim::Animator> animator_;
  bool isSoundOnClick_ = false;
  engine::scene::Ref<engine::ui::CanvasGroup> parentCanvas_;
  bool isCanvasGroupCached_ = false;
  bool block_ = false;
};

}  // namespace tarnwell::core::ui::elements
