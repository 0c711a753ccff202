#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::physics {
class Collider;
}
namespace engine::scene {
class Transform;
}
namespace tarnwell::ui {
class LevelRestrictedPanel;
}

namespace tarnwell::core::ecs::interactions {

enum class InteractionType : std::int32_t { None = 0, Rob = 1, Arrest = 2 };

// An interaction point; `WorldPos` is its ground-plane place, set when its indicator spawns.
struct InteractionObjectComp {
  engine::scene::Ref<engine::scene::Transform> InteractionPoint;
  glm::vec2 WorldPos{0.0f};
};

// The player level needed to use the point (0 without this record).
struct InteractionPlayerLevelRestrictionComp {
  std::int32_t requiredLevel = 0;
};

// The point is locked by the player's level. `PanelEntity` is the level-restricted panel's entity,
// kept with its generation so a reused entity number is never taken for it.
struct BlockedByPlayerLevelComp {
  std::int32_t RequiredLevel = 0;
  engine::ecs::EcsPackedEntity PanelEntity;
  bool Showed = false;
};

struct CanInteractObjectComp {};
struct DisableObjectInteractionComp {};
struct InteractionManualDisableComp {};
struct InitializedRobObjectComp {};
struct VisibleInteractionIndicatorComp {};

// The point is cooling down: seconds left.
struct InteractionCooldownComp {
  float Timer = 0.0f;
};

// The point's indicator entity; never removed once added.
struct InteractionIndicatorLinkComp {
  engine::ecs::EcsPackedEntity InteractionIndicatorEntity;
};

// Request to switch the point's indicator on or off; served by the next run of InteractionSystem.
struct InteractionPointChangeVisibilityComp {
  bool IsActive = false;
};

// On the panel's entity, added by LevelRestrictedPanelLink.
struct LevelRestrictedPanelComp {
  engine::scene::Ref<ui::LevelRestrictedPanel> panel;
};

// On the player while an interaction goes on: its kind and the pose the body takes.
struct InteractionComp {
  interactions::InteractionType InteractionType = interactions::InteractionType::None;
  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tarnwell::core::ecs::interactions

namespace tarnwell::core::ecs::interactions::car_logic {

// A point that reacts to cars driving into its trigger, with calls set in the editor.
struct InteractionCarLogicComp {
  engine::scene::Ref<engine::physics::Collider> collider;
  float disableTime = 0.0f;
  engine::ui::UIEvent<> onInteract;
  engine::ui::UIEvent<> onInteractInactive;
  engine::ui::UIEvent<> onRestore;
};

// The point's car logic is off for `Time` more seconds.
struct InteractionCarLogicDisabledComp {
  float Time = 0.0f;
};

}  // namespace tarnwell::core::ecs::interactions::car_logic
