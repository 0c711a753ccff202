#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "presentation/ui/ui_window_base.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class RectTransform;
}

namespace tarnwell::ui_system {

// Loads windows by type name from "UISystem/Windows/", keeps the ones it loaded and the ones
// showing, and shows and hides them. A window is found by its exact type (a subclass does not
// match); a destroyed window left in a list counts as absent.
class UIWindowsProvider final : public engine::scene::Behaviour {
 public:
  static constexpr const char* ResourcesWindowsPath = "UISystem/Windows/";
  // The provider, set when it is created.
  static UIWindowsProvider* Instance();

  template <class T>
  engine::scene::Ref<T> ShowWindowSafe(std::shared_ptr<UIWindowParameters> windowParameters = {}) {
    return ShowWindowSafe<T>(true, std::move(windowParameters));
  }
  template <class T>
  engine::scene::Ref<T> ShowWindowSafe(bool needHideOtherScreens,
                                       std::shared_ptr<UIWindowParameters> windowParameters = {}) {
    return engine::scene::RefCast<T>(
        Show(typeid(T), TypeSimpleName<T>(), needHideOtherScreens, std::move(windowParameters)));
  }
  template <class T>
  void HideWindowSafe() {
    Hide(typeid(T));
  }
  template <class T>
  bool TryGetShowingWindow(engine::scene::Ref<T>& window) const {
    window = engine::scene::RefCast<T>(FirstOfType(currentShowingWindows_, typeid(T)));
    return static_cast<bool>(window.Handle());
  }

  const std::vector<engine::scene::Ref<UIWindowBase>>& CurrentShowingWindows() const {
    return currentShowingWindows_;
  }
  const std::vector<engine::scene::Ref<UIWindowBase>>& LoadedWindowsCache() const {
    return loadedWindowsCache_;
  }

  static void DeclareFields(engine::serial::Fields<UIWindowsProvider>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  static std::string TypeSimpleName() {
    std::string name = engine::scene::TypeName(typeid(T));
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
  }
  engine::scene::Ref<UIWindowBase> Show(const std::type_info& type, const std::string& name,
                                        bool hideOthers,
                                        std::shared_ptr<UIWindowParameters> parameters);
  void Hide(const std::type_info& type);
  // The first entry of exactly that type whose object still exists.
  static engine::scene::Ref<UIWindowBase> FirstOfType(
      const std::vector<engine::scene::Ref<UIWindowBase>>& list, const std::type_info& type);
  engine::scene::Ref<UIWindowBase> LoadWindow(const std::type_info& type, const std::string& name);

  engine::scene::Ref<engine::ui::RectTransform> windowsHolderTransform_;
  std::vector<engine::scene::Ref<UIWindowBase>> currentShowingWindows_;
  std::vector<engine::scene::Ref<UIWindowBase>> loadedWindowsCache_;
};

}  // namespace tarnwell::ui_system
