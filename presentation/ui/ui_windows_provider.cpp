/*
 * Finds or creates the window for a requested type: Show looks among the showing windows, then the
 * loaded ones, and otherwise copies a template. A loaded window stays in the cache while it shows,
 * so it can be in both lists. Either list may hold references to destroyed windows, which lookups
 * skip. Awake makes the provider reachable through a static reference and OnDestroy clears it.
 */
#include "presentation/ui/ui_windows_provider.h"

#include <algorithm>
#include <typeindex>

#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/rect_transform.h"

namespace tarnwell::ui_system {

namespace {
engine::scene::Ref<UIWindowsProvider>& InstanceRef() {
  static engine::scene::Ref<UIWindowsProvider> instance;
  return instance;
}
}  // namespace

UIWindowsProvider* UIWindowsProvider::Instance() {
  return InstanceRef().Get();
}

void UIWindowsProvider::DeclareFields(engine::serial::Fields<UIWindowsProvider>& f) {
  f.Add("windowsHolderTransform", &UIWindowsProvider::windowsHolderTransform_);
}

void UIWindowsProvider::Awake() {
  InstanceRef() = engine::scene::Ref<UIWindowsProvider>(this);
}

void UIWindowsProvider::OnDestroy() {
  // Another provider may have taken the reference over in its Awake; then it must stay.
  if (InstanceRef().Get() == this) InstanceRef() = {};
}

engine::scene::Ref<UIWindowBase> UIWindowsProvider::FirstOfType(
    const std::vector<engine::scene::Ref<UIWindowBase>>& list, const std::type_info& type) {
  for (const auto& w : list) {
    // A destroyed window has no type left: it is absent.
    UIWindowBase* p = w.Get();
    if (p && std::type_index(typeid(*p)) == std::type_index(type)) return w;
  }
  return {};
}

engine::scene::Ref<UIWindowBase> UIWindowsProvider::LoadWindow(const std::type_info& type,
                                                               const std::string& name) {
  const std::string path = std::string(ResourcesWindowsPath) + name;
  auto templ = GetWorld().GetResources().Load<UIWindowBase>(path);
  // Lookups go by exact type, so a window of another type would never be found again and each Show
  // would add one more copy.
  if (!templ || std::type_index(typeid(*templ.Get())) != std::type_index(type)) {
    engine::scene::LogError("Cant find window " + path);
    return {};
  }
  engine::scene::GameObject& root = templ->GetGameObject();
  const bool wasActive = root.ActiveSelf();
  // The template is switched off only while it is copied, then gets its former state back.
  root.SetActive(false);
  auto instance = GetWorld().Instantiate(
      root, windowsHolderTransform_ ? &windowsHolderTransform_->GetTransform() : nullptr);
  root.SetActive(wasActive);
  if (!instance) return {};
  auto window = instance->GetComponent<UIWindowBase>();
  loadedWindowsCache_.push_back(window);
  return window;
}

engine::scene::Ref<UIWindowBase> UIWindowsProvider::Show(
    const std::type_info& type, const std::string& name, bool hideOthers,
    std::shared_ptr<UIWindowParameters> parameters) {
  auto window = FirstOfType(currentShowingWindows_, type);
  if (!window) window = FirstOfType(loadedWindowsCache_, type);
  if (!window) window = LoadWindow(type, name);
  if (!window) return {};
  if (hideOthers) {
    // Looping over a copy keeps the iteration valid if a Hide changes the list. The requested
    // window is hidden too if it was showing, and is shown again below.
    const auto showing = currentShowingWindows_;
    for (const auto& w : showing) {
      if (w) w->Hide();
    }
    currentShowingWindows_.clear();
  }
  window->Show(std::move(parameters));
  if (std::find(currentShowingWindows_.begin(), currentShowingWindows_.end(), window) ==
      currentShowingWindows_.end()) {
    currentShowingWindows_.push_back(window);
  }
  return window;
}

void UIWindowsProvider::Hide(const std::type_info& type) {
  auto window = FirstOfType(currentShowingWindows_, type);
  if (!window) return;
  window->Hide();
  std::erase(currentShowingWindows_, window);
  // Once out of the cache, the type is loaded afresh by the next Show.
  if (!window->NeedKeepWindowLoaded()) std::erase(loadedWindowsCache_, window);
}

}  // namespace tarnwell::ui_system
