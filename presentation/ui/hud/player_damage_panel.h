#pragma once

#include <optional>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::tween {
class TweenAnimation;
}

namespace tarnwell::ui {

// The screen flash when the player is hit: every tween animation below it restarts. Listens
// only while enabled.
class PlayerDamagePanel final : public engine::scene::Behaviour {
 public:
  void PlayAnimation();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::scene::Ref<engine::tween::TweenAnimation>> _animations;
  core::EventBus* _eventBus = nullptr;
  ui_system::BusSubscriptions disposableSubscription;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
