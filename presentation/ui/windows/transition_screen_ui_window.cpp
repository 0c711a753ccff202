/*
 * Runs a caller's action once the loading cover has finished appearing, or without the cover if it
 * fails to report. ShowTransitionScreen wraps the action so that it can run only once, then hands
 * it both to the window's parameters and to a timer. The window's animation callbacks run the
 * actions held in those parameters.
 */
#include "presentation/ui/windows/transition_screen_ui_window.h"

#include <string>
#include <typeinfo>

#include "engine/scene/log.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::ui::windows {

void TransitionScreenUIWindow::Show(std::shared_ptr<ui_system::UIWindowParameters> parameters) {
  UIWindowBase::Show(parameters);
  if (!parameters) return;
  // Only exactly this type: a subclass counts as none.
  const auto& given = *parameters;
  // Parameters of another type clear the stored ones, unlike a null argument, which leaves them in
  // place.
  transitionScreenUIWindowParameters =
      typeid(given) == typeid(TransitionScreenUIWindowParameters)
          ? std::static_pointer_cast<TransitionScreenUIWindowParameters>(parameters)
          : nullptr;
}

void TransitionScreenUIWindow::OnWindowShownAnimationCallback() {
  UIWindowBase::OnWindowShownAnimationCallback();
  const auto parameters = transitionScreenUIWindowParameters;
  if (parameters && parameters->WindowShownAction) parameters->WindowShownAction();
}

void TransitionScreenUIWindow::OnWindowHiddenAnimationCallback() {
  // The parameters are taken out before anything else runs. If the action shows the cover again,
  // its new parameters are not wiped afterwards.
  const auto parameters = std::move(transitionScreenUIWindowParameters);
  transitionScreenUIWindowParameters = nullptr;
  UIWindowBase::OnWindowHiddenAnimationCallback();
  if (parameters && parameters->WindowHiddenAction) parameters->WindowHiddenAction();
}

namespace {
engine::tasks::Task<> GiveUpAfter(float timeout, std::function<void()> fire) {
  // Counts unscaled time, so a game slowed or paused through its time scale still reaches the
  // timeout.
  auto wait = engine::tasks::DelayUnscaled(timeout);
  co_await wait;
  fire();
}
}  // namespace

void ShowTransitionScreen(std::function<void()> onShown, float timeout) {
  // Shared by all copies of fire; an empty function inside means the action has already been used.
  auto pending = std::make_shared<std::function<void()>>(std::move(onShown));
  auto fire = [pending](bool late) {
    if (!*pending) return;
    if (late) engine::scene::LogError("TransitionScreenUIWindow did not report shown in time");
    // Emptied before the call, so a second fire from inside the action finds nothing to run.
    auto action = std::move(*pending);
    *pending = nullptr;
    action();
  };
  auto* provider = ui_system::UIWindowsProvider::Instance();
  engine::scene::Ref<TransitionScreenUIWindow> cover;
  if (provider) {
    cover = provider->ShowWindowSafe<TransitionScreenUIWindow>(
        std::make_shared<TransitionScreenUIWindowParameters>([fire] { fire(false); }, nullptr));
  }
  if (!cover) {
    fire(false);
    return;
  }
  // The timer is not cancelled when the cover reports in time. It then finds the action used and
  // returns without logging an error.
  GiveUpAfter(timeout, [fire] { fire(true); }).Forget();
}

}  // namespace tarnwell::ui::windows
