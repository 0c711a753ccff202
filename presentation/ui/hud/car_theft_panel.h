#pragma once

#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::ecs {
class EcsWorld;
struct EcsPackedEntity;
}  // namespace engine::ecs
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Button;
}
namespace tarnwell::core::ecs::mono_links {
class MonoEntity;
}

namespace tarnwell::ui {

// The action button of a theft point: it ends the running theft of the entity the point is
// bound to.
class CarTheftPanel final : public engine::scene::Behaviour {
 public:
  void HandleActionButtonClick();
  // The bound entity counts only while it lives: a non-negative id the world has handed out,
  // a live world, and a positive generation equal to the packed one.
  static bool IsLive(const engine::ecs::EcsWorld& world, const engine::ecs::EcsPackedEntity& bound);

  static void DeclareFields(engine::serial::Fields<CarTheftPanel>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::scene::Ref<engine::ui::Button> _actionButton;
  engine::scene::Ref<core::ecs::mono_links::MonoEntity> _monoEntity;
  engine::ecs::EcsWorld* _world = nullptr;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
