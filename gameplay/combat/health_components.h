#pragma once

#include "engine/scene/object.h"

namespace tarnwell::core::ecs::health {

// Current and maximum health, in the same units.
struct HealthComp {
  float MaxHealth = 0;
  float Health = 0;
};

// Regeneration rate; regenerating tells whether the last step left the entity below maximum.
struct HealthRegenComp {
  float healthPerSecond = 0.0f;
  bool regenerating = false;
};

// Regeneration is paused while present.
struct BlockHealthRegenComp {
  float Time = 0.0f;  // s left
};

// Timed healing in ticks.
struct HealthRestoreComp {
  float Time = 0.0f;      // total duration, s
  float WorkTime = 0.0f;  // elapsed, s
  float TickTime = 0.0f;  // tick period, s
  float WorkTickTime = 0.0f;
  float HealPerTick = 0.0f;
};

}  // namespace tarnwell::core::ecs::health

namespace engine::scene {
class GameObject;
class Behaviour;
}  // namespace engine::scene
namespace engine::ui {
class CanvasGroup;
}
namespace tarnwell::ui {
class BurnBar;
}

namespace tarnwell::core::ecs::health::health_bar {

// A health bar over the entity, set up in the editor.
struct HpBarComp {
  engine::scene::Ref<engine::scene::GameObject> go;
  engine::scene::Ref<tarnwell::ui::BurnBar> burnBar;  // the two-slider bar widget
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

// Show or re-show the bar.
struct RefreshHpBarRequest {};

}  // namespace tarnwell::core::ecs::health::health_bar
