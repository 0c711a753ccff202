#pragma once

#include <glm/vec2.hpp>

#include "engine/input/input_action.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "presentation/input/dynamic_screen_stick.h"
#include "tests/engine/ui/ui_test_util.h"

namespace tarnwell::input::testing {

// An 800x600 screen with a full-screen rectangle holding a stick whose work area is the left
// half, its base, and a button inside the work area at (80, 60). The stick rests at (200, 300),
// which is (-200, 0) in the rectangle's coordinates; it feeds the gamepad's left stick.
struct StickWorld {
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kPath = engine::input::paths::kGamepadLeftStick;

  engine::ui::testing::UiWorld ui;
  engine::scene::Ref<engine::ui::RectTransform> pad, area, base, knob;
  engine::scene::Ref<engine::ui::Image> baseImage, knobImage;
  engine::scene::Ref<engine::ui::Button> button;
  engine::scene::Ref<DynamicScreenStick> stick;

  StickWorld() {
    using engine::ui::testing::UiWorld;
    pad = UiWorld::Rect(ui.canvas->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, "Pad");
    area = UiWorld::Rect(pad->GetTransform(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, "Area");
    auto buttonRect =
        UiWorld::Rect(pad->GetTransform(), {0.1f, 0.1f}, {0.1f, 0.1f}, {0, 0}, {60, 60}, "Button");
    buttonRect->GetGameObject().AddComponent<engine::ui::Image>();
    button = buttonRect->GetGameObject().AddComponent<engine::ui::Button>();
    base = UiWorld::Rect(pad->GetTransform(), {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 0}, {100, 100},
                         "Base");
    baseImage = base->GetGameObject().AddComponent<engine::ui::Image>();
    baseImage->SetRaycastTarget(false);
    knob =
        UiWorld::Rect(pad->GetTransform(), {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 0}, {50, 50}, "Knob");
    knobImage = knob->GetGameObject().AddComponent<engine::ui::Image>();
    knobImage->SetRaycastTarget(false);
    // Set up as the editor would, before the stick's first frame.
    knob->GetGameObject().SetActive(false);
    stick = knob->GetGameObject().AddComponent<DynamicScreenStick>();
    stick->SetControlPathInternal(kPath);
    stick->background = base;
    stick->backgroundImage = baseImage;
    stick->workArea = area;
    stick->elasticity = 0.0f;
  }

  // Activates the stick with its settings and runs its first frame.
  void Begin() {
    knob->GetGameObject().SetActive(true);
    Frame();
  }
  void Frame() {
    ui.input.Update();
    ui.world.Tick(kFrame);
  }
  void Down(int id, glm::vec2 p) {
    ui.input.TouchDown(id, p);
    Frame();
  }
  void Move(int id, glm::vec2 p) {
    ui.input.TouchMove(id, p);
    Frame();
  }
  void Up(int id, glm::vec2 p) {
    ui.input.TouchUp(id, p);
    Frame();
  }
  glm::vec2 Sent() const { return ui.input.ReadValue(kPath); }
};

}  // namespace tarnwell::input::testing
