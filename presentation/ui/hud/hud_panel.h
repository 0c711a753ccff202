#pragma once

#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::ecs {
class EcsWorld;
}
namespace engine::fx {
class ParticleSystem;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace tarnwell::ui {

// The player's health bar and text, with the regeneration effect; refreshed on the player's
// creation, health changes and experience changes.
class HudPanel final : public engine::scene::Behaviour {
 public:
  void FillValues();

  static void DeclareFields(engine::serial::Fields<HudPanel>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowRegeneration(bool regenerating);

  engine::scene::Ref<engine::ui::Slider> hpSlider;
  engine::scene::Ref<engine::fx::ParticleSystem> hpRegenParticles;
  engine::scene::Ref<engine::ui::Text> hpText;
  core::EventBus* _eventBus = nullptr;
  engine::ecs::EcsWorld* _world = nullptr;
  ui_system::BusSubscriptions _disposables;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
