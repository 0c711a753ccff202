#pragma once

#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace engine::scene {
class GameObject;
}
namespace tarnwell::core::ecs::mono_links {
class MonoEntity;
}

namespace tarnwell::core::ecs::battle {

// An armed character ready to fight; its presence is what counts.
struct BattleModeComp {
  bool alwaysOn = false;     // does not time out
  float timeToReset = 0.0f;  // s
};

// The NPC has fought once; never removed.
struct InBattleComp {};

// The marker objects over a possible and the current target.
struct TargetMarkComp {
  engine::scene::Ref<engine::scene::GameObject> markObject;
  engine::ui::UIEvent<> activateMark;  // bound in the editor; nothing in the code invokes it
  engine::scene::Ref<engine::scene::GameObject> possibleMarkObject;
  bool hasPossibleMark = false;
};

// Enemies within radius (m, on the ground plane) of the entity of monoEntity put it in battle.
struct BattleModeTriggerComp {
  engine::scene::Ref<mono_links::MonoEntity> monoEntity;
  float radius = 0.0f;
};

}  // namespace tarnwell::core::ecs::battle
