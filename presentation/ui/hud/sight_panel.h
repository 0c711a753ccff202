#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "core/event_bus/event_bus.h"
#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::tween {
class TweenAnimation;
}
namespace engine::ui {
class RectTransform;
}

namespace tarnwell::core::ui::elements::sight {

// The aiming sight: its animations play in while the player shoots and back out when the
// shooting stops, only on a change. Placed at a screen point through its root canvas.
class SightPanel final : public engine::scene::Behaviour {
 public:
  void UpdatePosition(glm::vec2 screenPosition);
  void ToggleCrossHair(bool isOn);
  void UpdateSight(bool battleState);

  static void DeclareFields(engine::serial::Fields<SightPanel>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::scene::Ref<engine::tween::TweenAnimation>> sightAnimations;
  engine::scene::Ref<engine::scene::Transform> crossHair;
  bool UpdateCrosshair = false;
  EventBus* eventBus = nullptr;
  ui_system::BusSubscriptions disposables;
  engine::scene::Ref<engine::ui::RectTransform> cachedTransform;
  bool isBattle = false;
  engine::scene::Ref<engine::ui::RectTransform> canvasRect;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::core::ui::elements::sight
