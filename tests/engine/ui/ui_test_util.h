#pragma once

#include <glm/vec2.hpp>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui::testing {

// A world with a screen-space canvas (with raycaster) and an event system reading its own input.
struct UiWorld {
  // Outlives the world, whose components may still write to it while they are torn down.
  input::InputSystem input;
  scene::World world;
  scene::Ref<Canvas> canvas;
  scene::Ref<EventSystem> events;

  explicit UiWorld(int width = 800, int height = 600) {
    render::Screen::SetSize(width, height);
    UISystem::For(world).SetInput(&input);
    auto go = scene::GameObject::Create(world, "Canvas");
    go->AddComponent<RectTransform>();
    canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    events = scene::GameObject::Create(world, "EventSystem")->AddComponent<EventSystem>();
  }

  static scene::Ref<RectTransform> Rect(scene::Transform& parent, glm::vec2 anchorMin,
                                        glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                                        const char* name = "Rect") {
    auto go = scene::GameObject::Create(parent, name);
    auto rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  // One frame with the mouse at `p`, the left button down or up.
  void Mouse(glm::vec2 p, bool down) {
    input.SetValue(input::paths::kMousePosition, p);
    input.SetButton(input::paths::kMouseLeft, down);
    input.Update();
    world.Tick(1.0 / 60.0);
  }
  void Click(glm::vec2 p) {
    Mouse(p, true);
    Mouse(p, false);
  }
};

}  // namespace engine::ui::testing
