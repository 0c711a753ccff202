/*
 * Gives the window tests a small world with the UI root scene loaded, and window classes that
 * write each step of their life into a shared journal. A test builds a UiFixtureWorld, shows or
 * hides windows through Provider(), and calls Frames to let the clips run. The journal is emptied
 * when a world is built, so a test sees only its own entries and should keep one world at a time.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "presentation/ui/ui_types.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::ui_system::testing {

// What fixture windows went through, in order.
inline std::vector<std::string>& Journal() {
  // A local static of an inline function is one object for the whole program, so windows and tests
  // write and read the same list.
  static std::vector<std::string> journal;
  return journal;
}

class FixtureUIWindow : public UIWindowBase {
 public:
  int backClicks = 0;
  void Show(std::shared_ptr<UIWindowParameters> p) override {
    Journal().push_back("showing");
    UIWindowBase::Show(std::move(p));
  }
  void Hide() override {
    Journal().push_back("hiding");
    UIWindowBase::Hide();
  }
  void OnWindowShownAnimationCallback() override {
    UIWindowBase::OnWindowShownAnimationCallback();
    Journal().push_back("shown");
  }
  // Noted before the base call, which may start the destruction, so "hidden" comes ahead of
  // "destroyed".
  void OnWindowHiddenAnimationCallback() override {
    Journal().push_back("hidden");
    UIWindowBase::OnWindowHiddenAnimationCallback();
  }
  void OnBackButtonClicked() override { ++backClicks; }

 protected:
  void OnDestroy() override { Journal().push_back("destroyed"); }
};
// Adds nothing but a distinct type, for checking that lookups do not accept a derived window.
class SubFixtureUIWindow final : public FixtureUIWindow {};
class OtherUIWindow final : public UIWindowBase {};
class BrokenUIWindow final : public UIWindowBase {};

// A world on tests/fixtures/ui with the UI root scene: a scaled canvas, the windows holder, the
// provider and an event system reading the fixture's own input.
struct UiFixtureWorld {
  // Declared ahead of the world, so it is destroyed after the world that was installed with it.
  engine::serial::TypeRegistry registry;
  std::unique_ptr<engine::scene::World> world;
  engine::input::InputSystem input;

  explicit UiFixtureWorld(int width = 540, int height = 960) {
    Journal().clear();
    engine::render::Screen::SetSize(width, height);
    engine::ui::RegisterUiTypes(registry);
    engine::anim::RegisterAnimTypes(registry);
    engine::tween::RegisterTweenTypes(registry);
    RegisterUiSystemTypes(registry);
    registry.Register<FixtureUIWindow>("FixtureUIWindow");
    registry.Register<SubFixtureUIWindow>("SubFixtureUIWindow");
    registry.Register<OtherUIWindow>("OtherUIWindow");
    engine::scene::WorldOptions options;
    options.assetsRoot = std::string(TARNWELL_TEST_FIXTURES) + "/ui";
    world = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world, registry);
    engine::ui::InstallUiLoaders(*world);
    engine::anim::InstallAnimLoaders(*world);
    engine::ui::UISystem::For(*world).SetInput(&input);
    world->Scenes().LoadScene("UiRoot");
  }

  UIWindowsProvider& Provider() { return *UIWindowsProvider::Instance(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Input is updated before the tick, so a value set by a test is seen in that same frame.
      input.Update();
      world->Tick(1.0 / 60.0);
    }
  }
  void Mouse(glm::vec2 p, bool down) {
    input.SetValue(engine::input::paths::kMousePosition, p);
    input.SetButton(engine::input::paths::kMouseLeft, down);
    Frames(1);
  }
  // Press and release take a frame each, so a click advances the world by two frames.
  void Click(glm::vec2 p) {
    Mouse(p, true);
    Mouse(p, false);
  }
};

}  // namespace tarnwell::ui_system::testing
