#pragma once

#include <functional>
#include <memory>

#include "presentation/ui/ui_window_base.h"

namespace tarnwell::ui::windows {

// What the loading cover runs when its show and its hide animations end.
class TransitionScreenUIWindowParameters : public ui_system::UIWindowParameters {
 public:
  TransitionScreenUIWindowParameters(std::function<void()> windowShownAction,
                                     std::function<void()> windowHiddenAction)
      : WindowShownAction(std::move(windowShownAction)),
        WindowHiddenAction(std::move(windowHiddenAction)) {}
  std::function<void()> WindowShownAction;
  std::function<void()> WindowHiddenAction;
};

// The loading cover: reports the end of its show and hide animations to whoever showed it. A
// show without parameters keeps the ones it has.
class TransitionScreenUIWindow final : public ui_system::UIWindowBase {
 public:
  void Show(std::shared_ptr<ui_system::UIWindowParameters> windowParameters) override;
  void OnWindowShownAnimationCallback() override;
  void OnWindowHiddenAnimationCallback() override;

 private:
  std::shared_ptr<TransitionScreenUIWindowParameters> transitionScreenUIWindowParameters;
};

// Shows the cover over the other windows, which it hides, and runs `onShown` once: when the cover
// reports shown; at once when it cannot be shown; after `timeout` real seconds, with an error, when
// it never reports. Whoever waits for the cover is never left hanging.
void ShowTransitionScreen(std::function<void()> onShown, float timeout);

}  // namespace tarnwell::ui::windows
