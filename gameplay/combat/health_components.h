#pragma once

#include "engine/scene/object.h"

namespace tarnwell::core::ecs::health {

// Current and maximum health, in the same units.
struct HealthComp {
  float MaxHealth = 0;
  float Health = 0;
};

}  // namespace tarnwell::core::ecs::health

namespace engine::scene {
class GameObject;
class Behaviour;
}  // namespace engine::scene
namespace engine::ui {
class CanvasGroup;
}

namespace tarnwell::core::ecs::health::health_bar {

// A health bar over the entity, set up in the editor.
struct HpBarComp {
  engine::scene::Ref<engine::scene::GameObject> go;
  engine::scene::Ref<engine::scene::Behaviour> burnBar;  // the two-slider bar widget
  engine::scene::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::scene::Ref<engine::scene::GameObject> alertGo;
  float showTime = 0.0f;  // s
};

// Present while the bar is shown.
struct HpBarUpdateComp {
  bool Hide = false;
  float ShowTime = 0.0f;  // s shown since the last refresh
  float HideTime = 0.0f;  // fade progress
  bool ShowAlert = false;
};

}  // namespace tarnwell::core::ecs::health::health_bar
