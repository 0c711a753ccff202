#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::world_state {

// On a collectible: calls set in the editor, made when the player picks the object up.
class DropEvents final : public engine::scene::Behaviour {
 public:
  engine::ui::UIEvent<> collected;

  static void DeclareFields(engine::serial::Fields<DropEvents>& fields);
};

}  // namespace tarnwell::core::ecs::world_state
