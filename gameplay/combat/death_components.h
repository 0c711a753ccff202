#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace engine::scene {
class GameObject;
class Behaviour;
}  // namespace engine::scene

namespace tarnwell::core::ecs::death {

// Death requested; turned into DeadComp.
struct DieComp {};

// The entity is dead; never removed.
struct DeadComp {};

// Seconds until the corpse is removed.
struct CorpseComp {
  float Delay = 0.0f;
};

// Scene actions set in the editor, run once on death.
struct DieActionsComp {
  std::vector<engine::scene::Ref<engine::scene::GameObject>> toDeactivate;
  std::vector<engine::scene::Ref<engine::scene::GameObject>> toActivate;
  std::vector<engine::scene::Ref<engine::scene::Behaviour>> toDisable;
  std::vector<engine::scene::Ref<engine::scene::Behaviour>> toEnable;
  engine::ui::UIEvent<> onDie;
};

// Seconds an entity may stay below the kill height.
struct UndergroundDeathTimerComp {
  float Timer = 0.0f;
};

}  // namespace tarnwell::core::ecs::death
