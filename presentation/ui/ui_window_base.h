#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class GraphicRaycaster;
}

namespace tarnwell::ui_system {

// Arguments of one show of a window; each window type that takes any derives its own.
class UIWindowParameters {
 public:
  virtual ~UIWindowParameters() = default;
};

// The component at the root of a window template: shown and hidden through the provider,
// animated by the states "Show" and "Hide" of the animator on its object, whose clips end with
// the two animation callbacks. While it animates, its hit-testing is off.
class UIWindowBase : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  static int AnimatorAnimationCompletedHash();
  static int AnimatorAnimationShowingHash();
  static int AnimatorAnimationHidingHash();

  virtual bool IsInputEnabled() const { return isInputEnabled_; }
  virtual void SetIsInputEnabled(bool value) { isInputEnabled_ = value; }
  virtual bool NeedCacheGraphicRaycaster() const { return needCacheGraphicRaycaster_; }
  virtual void SetNeedCacheGraphicRaycaster(bool value) { needCacheGraphicRaycaster_ = value; }
  virtual bool IsShowing() const { return isShowing_; }
  virtual void SetIsShowing(bool value) { isShowing_ = value; }
  virtual bool IsHiding() const { return isHiding_; }
  virtual void SetIsHiding(bool value) { isHiding_ = value; }
  virtual bool NeedKeepWindowLoaded() const { return false; }

  virtual void EnsureInited();
  virtual void Show(std::shared_ptr<UIWindowParameters> windowParameters);
  virtual void Hide();
  virtual void OnWindowShownAnimationCallback();
  virtual void OnWindowHiddenAnimationCallback();
  virtual void PlayShowAnimation();
  virtual void PlayHideAnimation();
  virtual void HandleBackButtonClick();
  virtual void OnBackButtonClicked() {}
  virtual void EnableGraphicRaycasters();
  virtual void DisableGraphicRaycasters();
  virtual std::vector<engine::scene::Ref<engine::ui::GraphicRaycaster>> GetGraphicRaycasters();

  // Animation events call the two callbacks by name.
  bool InvokeMethod(std::string_view method, const std::string& argument) override;

 protected:
  void Update() override;
  engine::anim::Animator* GetAnimator() const;

 private:
  void SetRaycasters(bool enabled);

  engine::scene::Ref<engine::anim::Animator> animator_;
  bool isInited_ = false;
  std::vector<engine::scene::Ref<engine::ui::GraphicRaycaster>> graphicRaycasters_;
  bool isInputEnabled_ = true;
  bool needCacheGraphicRaycaster_ = true;
  bool isShowing_ = false;
  bool isHiding_ = false;
};

// A window's parameters as type P, or none when they are of another type.
template <class P>
std::shared_ptr<P> ParametersAs(const std::shared_ptr<UIWindowParameters>& parameters) {
  return std::dynamic_pointer_cast<P>(parameters);
}

}  // namespace tarnwell::ui_system
